#include "platform/CSdlGLWindow.h"

#include "core/base/CLog.h"
#include "platform/CApplication.h"
#include "platform/CLoadedLibraries.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

CSdlGLWindow::CSdlGLWindow() : window(nullptr), context(nullptr), videoStarted(false) {}

CSdlGLWindow::~CSdlGLWindow() { Deinit(); }

std::string CSdlGLWindow::DisplayDrivers()
{
    std::string drivers;
    if (std::getenv("DISPLAY") != nullptr)
        drivers = "x11";
    if (std::getenv("WAYLAND_DISPLAY") != nullptr)
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

bool CSdlGLWindow::StartVideo()
{
    // Without these SDL would only find its offscreen or dummy driver, which show nothing.
    const std::string drivers = DisplayDrivers();
    if (drivers.empty())
    {
        SDL_SetError("DISPLAY and WAYLAND_DISPLAY are unset");
        return false;
    }
    // Left alone, SDL falls back to its offscreen driver when the display does not answer at once,
    // and reports that driver's 1024 x 768 as the display; SDL_VIDEODRIVER, when set, still wins.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
    // A busy X server may refuse a connection now and take it a moment later.
    const int tries = 5;
    for (int attempt = 1;; ++attempt)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        {
            const char* driver = SDL_GetCurrentVideoDriver();
            if (driver != nullptr && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0)
                return true;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("only SDL's %s driver, which shows nothing, was found", driver != nullptr ? driver : "");
            return false;
        }
        if (attempt == tries)
            return false;
        CLog::Warning("window: the display did not answer (%s); trying again", SDL_GetError());
        // A quit asked meanwhile ends the waiting.
        for (int waited = 0; waited < 200 * attempt && !CApplication::IsQuitSignalled(); waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (CApplication::IsQuitSignalled())
            return false;
    }
}

bool CSdlGLWindow::IsDisplayAvailable()
{
    if (!StartVideo())
        return false;
    const bool available = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

bool CSdlGLWindow::Init(const char* title, int width, int height)
{
    if (context != nullptr)
        Deinit();
    if (!StartVideo())
    {
        CLog::Error("window: no display (%s)", SDL_GetError());
        return false;
    }
    videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
    {
        CLog::Error("window: cannot open %d x %d (%s)", width, height, SDL_GetError());
        Deinit();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        CLog::Error("window: no OpenGL ES 2.0 context (%s)", SDL_GetError());
        Deinit();
        return false;
    }
    // Closing the window unloads the GL driver the context loaded, and a driver's once-only
    // state (Mesa's processor topology) then loses its last reference: it would leak with each
    // new window, and the leak checker would report it from an unnamed module.
    CLoadedLibraries::KeepLoaded();
    if (SDL_GL_SetSwapInterval(1) != 0)
        CLog::Info("window: vsync unavailable, frames are not paced by the display");
    return true;
}

void CSdlGLWindow::Deinit()
{
    if (context != nullptr)
    {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
        context = nullptr;
    }
    if (window != nullptr)
    {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (videoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted = false;
    }
}

bool CSdlGLWindow::MakeCurrent()
{
    if (context == nullptr)
        return false;
    if (SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context)) != 0)
    {
        CLog::Error("window: cannot make the context current (%s)", SDL_GetError());
        return false;
    }
    return true;
}

void CSdlGLWindow::GetDrawableSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (window != nullptr)
        SDL_GL_GetDrawableSize(window, &width, &height);
}

void CSdlGLWindow::GetWindowSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (window != nullptr)
        SDL_GetWindowSize(window, &width, &height);
}

bool CSdlGLWindow::SetSwapInterval(int interval) { return context != nullptr && SDL_GL_SetSwapInterval(interval) == 0; }

void CSdlGLWindow::Present()
{
    if (window != nullptr)
        SDL_GL_SwapWindow(window);
}
