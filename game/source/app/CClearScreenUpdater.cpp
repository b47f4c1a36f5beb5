/*
 * Clears the screen to one fixed colour and keeps a text record of the host's calls in the order
 * they arrive. Render and Update add nothing to that record; rendering is counted in
 * framesRendered instead. UpdateProjection replaces the stored sizes, and the next Render takes
 * its viewport from them.
 */
#include "app/CClearScreenUpdater.h"

#include "core/gl/qgl.h"

#include <string>

namespace
{
std::string SizeText(const Math::CVector2i& size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }
} // namespace

CClearScreenUpdater::CClearScreenUpdater(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize)
    : gameSize(gameSize), screenSize(screenSize), framesRendered(0)
{
}

void CClearScreenUpdater::Release() { calls.push_back("Release"); }

bool CClearScreenUpdater::Update(const CTimer& /*timer*/) { return true; }

void CClearScreenUpdater::Render()
{
    qglViewport(0, 0, screenSize.x, screenSize.y);
    // GL wants channels from 0 to 1; the float divisor avoids integer division, which would turn
    // 51 / 255 into 0 instead of 0.2.
    qglClearColor(CLEAR_RED / 255.0f, CLEAR_GREEN / 255.0f, CLEAR_BLUE / 255.0f, 1.0f);
    qglClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ++framesRendered;
}

void CClearScreenUpdater::AppLostFocus() { calls.push_back("AppLostFocus"); }

void CClearScreenUpdater::AppGotFocus() { calls.push_back("AppGotFocus"); }

void CClearScreenUpdater::AppWillTerminate() { calls.push_back("AppWillTerminate"); }

void CClearScreenUpdater::AppSuspend() { calls.push_back("AppSuspend"); }

void CClearScreenUpdater::AppResume() { calls.push_back("AppResume"); }

void CClearScreenUpdater::AppReleaseContext() { calls.push_back("AppReleaseContext"); }

void CClearScreenUpdater::AppRecreateContext() { calls.push_back("AppRecreateContext"); }

void CClearScreenUpdater::UpdateProjection(const Math::CVector2i& newGameSize, const Math::CVector2i& newScreenSize)
{
    gameSize = newGameSize;
    screenSize = newScreenSize;
    // Game size first, then screen size, for example "UpdateProjection 800x600 1600x1200".
    calls.push_back("UpdateProjection " + SizeText(gameSize) + " " + SizeText(screenSize));
}

void CClearScreenUpdater::ScreenSizeChanged(const Math::CVector2i& newGameSize)
{
    // Only recorded: the stored gameSize stays as it was.
    calls.push_back("ScreenSizeChanged " + SizeText(newGameSize));
}
