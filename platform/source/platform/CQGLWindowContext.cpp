/*
 * Runs the game's OpenGL output in a desktop window. Init measures the first display, shrinks the
 * asked size to what fits there and opens the window; afterwards the sizes are asked of the window
 * itself, as they can change. Window units and drawable pixels may differ, and GetScaleFactor
 * gives the ratio that SetLayerSize uses to convert between them.
 */
#include "platform/CQGLWindowContext.h"

#include "core/base/CLog.h"
#include "core/gl/qgl.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

bool CQGLWindowContext::Init(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        CLog::Error("window: no window of %d x %d", width, height);
        return false;
    }
    if (!CSdlGLWindow::StartVideo())
    {
        CLog::Error("window: no display (%s)", SDL_GetError());
        return false;
    }
    SDL_Rect display = {0, 0, 0, 0};
    SDL_Rect usable = {0, 0, 0, 0};
    // Zero sizes tell ChooseSize that the display gave no answer.
    if (SDL_GetDisplayBounds(0, &display) != 0)
        display = {0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {0, 0, 0, 0};
    int openWidth = width;
    int openHeight = height;
    ChooseSize(openWidth, openHeight, display.w, display.h, usable.w, usable.h);
    const bool opened = window.Init("Grell", openWidth, openHeight);
    // SDL counts the starts of a subsystem. The window took its own in Init, so this gives back
    // only the one taken above for measuring; given back earlier, video would shut down and start
    // again in between.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!opened)
        return false;
    // The window manager may have chosen another size, so the real one is read back for the log.
    window.GetWindowSize(openWidth, openHeight);
    // Scripted runs and their tests read this line: a window of another size than asked moves
    // everything on screen.
    CLog::Info("window: asked %d x %d; the display is %d x %d, %d x %d of it usable; opened at %d x %d", width, height,
               display.w, display.h, usable.w, usable.h, openWidth, openHeight);
    return true;
}

void CQGLWindowContext::Deinit() { window.Deinit(); }

void CQGLWindowContext::ResizeFromLayer(int& width, int& height) { window.GetDrawableSize(width, height); }

void CQGLWindowContext::PresentRenderBuffer() { window.Present(); }

void CQGLWindowContext::SetLayerSize(int width, int height)
{
    if (width <= 0 || height <= 0 || window.GetWindow() == nullptr)
        return;
    const float scale = GetScaleFactor();
    // The size comes in drawable pixels, but SDL wants window units: at a scale of 2, a width of
    // 1600 asks for 800.
    SDL_SetWindowSize(window.GetWindow(), static_cast<int>(width / scale), static_cast<int>(height / scale));
}

float CQGLWindowContext::GetScaleFactor() const
{
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    window.GetWindowSize(windowWidth, windowHeight);
    window.GetDrawableSize(drawableWidth, drawableHeight);
    // The fallback also covers a missing window, and keeps the result above zero for SetLayerSize,
    // which divides by it.
    if (windowWidth <= 0 || drawableWidth <= 0)
        return 1.0f;
    return static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
}

int CQGLWindowContext::GetRefreshRate() const
{
    // SDL reports a refresh rate of 0 when it does not know it; 60 stands in for that and for a
    // missing window.
    SDL_DisplayMode mode;
    if (window.GetWindow() != nullptr && SDL_GetWindowDisplayMode(window.GetWindow(), &mode) == 0 &&
        mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

bool CQGLWindowContext::SetSwapInterval(int interval) { return window.SetSwapInterval(interval); }

// The caller's buffer must hold width x height x 4 bytes at the current drawable size, which
// ResizeFromLayer reports.
bool CQGLWindowContext::ReadRenderBuffer(unsigned char* rgba)
{
    int width = 0;
    int height = 0;
    window.GetDrawableSize(width, height);
    if (rgba == nullptr || width <= 0 || height <= 0)
        return false;
    // RGBA rows are always a multiple of 4 bytes, so this alignment adds no padding and rowBytes
    // below is exact.
    qglPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL rows start at the bottom; images start at the top.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> row(rowBytes);
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    {
        unsigned char* a = rgba + top * rowBytes;
        unsigned char* b = rgba + bottom * rowBytes;
        std::copy(a, a + rowBytes, row.begin());
        std::copy(b, b + rowBytes, a);
        std::copy(row.begin(), row.end(), b);
    }
    return true;
}

void CQGLWindowContext::ChooseSize(int& width, int& height, int displayWidth, int displayHeight, int usableWidth,
                                   int usableHeight)
{
    // A display that does not say its size holds whatever is asked.
    if (displayWidth <= 0 || displayHeight <= 0)
        return;
    // Panels and docks are left clear; an area that is no part of the display is no answer.
    const bool usableKnown =
        usableWidth > 0 && usableHeight > 0 && usableWidth <= displayWidth && usableHeight <= displayHeight;
    if (usableKnown)
        FitInside(width, height, usableWidth, usableHeight);
    else
        FitInside(width, height, displayWidth, displayHeight);
}

// Only ever shrinks, by the tighter of the two ratios, so the shape is kept. For 2000 x 1000
// inside 1000 x 800 the ratios are 0.5 and 0.8; 0.5 gives 1000 x 500.
void CQGLWindowContext::FitInside(int& width, int& height, int maxWidth, int maxHeight)
{
    if (width <= maxWidth && height <= maxHeight)
        return;
    const double scaleX = static_cast<double>(maxWidth) / width;
    const double scaleY = static_cast<double>(maxHeight) / height;
    const double scale = scaleX < scaleY ? scaleX : scaleY;
    width = static_cast<int>(width * scale);
    height = static_cast<int>(height * scale);
    // Rounding down can reach zero for extreme shapes: 8000 x 10 inside 500 x 500 scales by 0.0625
    // to a height of 0.625, which becomes 0 and then 1.
    if (width < 1)
        width = 1;
    if (height < 1)
        height = 1;
}
