#pragma once
// Stands in for the application updater until the frame loop exists: it takes every call the
// game makes of the updater, clears each frame to one colour, and keeps a list of the calls so
// that the game's forwarding can be checked.

#include "core/math/CVector2i.h"

#include <string>
#include <vector>

class CTimer;

class CClearScreenUpdater
{
public:
    // The colour every frame is cleared to, as bytes.
    static constexpr unsigned char CLEAR_RED = 32;
    static constexpr unsigned char CLEAR_GREEN = 96;
    static constexpr unsigned char CLEAR_BLUE = 112;

    CClearScreenUpdater(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);

    void Release();
    bool Update(const CTimer& timer);
    void Render();

    void AppLostFocus();
    void AppGotFocus();
    void AppWillTerminate();
    void AppSuspend();
    void AppResume();
    void AppReleaseContext();
    void AppRecreateContext();

    void UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize);
    void ScreenSizeChanged(const Math::CVector2i& gameSize);

    // Every call above by name, with sizes as "UpdateProjection 1280x1920 640x960".
    const std::vector<std::string>& GetCalls() const { return calls; }
    int GetFramesRendered() const { return framesRendered; }

private:
    Math::CVector2i gameSize;
    Math::CVector2i screenSize;
    std::vector<std::string> calls;
    int framesRendered;
};
