#pragma once
// The window the game is played in: an SDL2 window with an OpenGL ES 2.0 context, presented
// with vsync. Drawing goes to the window's own framebuffer (name 0).

#include <string>

struct SDL_Window;

class CSdlGLWindow
{
public:
    CSdlGLWindow();
    ~CSdlGLWindow();
    CSdlGLWindow(const CSdlGLWindow&) = delete;
    CSdlGLWindow& operator=(const CSdlGLWindow&) = delete;

    // Whether SDL can reach a display at all; without one, play falls back to headless runs.
    static bool IsDisplayAvailable();
    // Starts SDL's video on the display that DISPLAY or WAYLAND_DISPLAY names, never on a stand-in
    // that shows nothing; a display slow to answer is asked a few times. False, with SDL's error
    // set, when none is reached. Each success is ended by SDL_QuitSubSystem(SDL_INIT_VIDEO).
    static bool StartVideo();
    // SDL's video drivers for the displays the environment names: "x11", "wayland", "x11,wayland"
    // or empty.
    static std::string DisplayDrivers();

    // Opens a resizable window of width x height pixels and makes its context current. False
    // (logged) when there is no display or no OpenGL ES 2.0.
    bool Init(const char* title, int width, int height);
    // Closes the window; safe to call twice.
    void Deinit();
    bool MakeCurrent();
    // The size of the drawable in pixels, which may differ from the window's on dense screens.
    void GetDrawableSize(int& width, int& height) const;
    // The window's size in pointer units (mouse positions are given in them).
    void GetWindowSize(int& width, int& height) const;
    // Shows the finished frame; waits for vsync when the driver offers it.
    void Present();
    // Presents on every interval-th display refresh; false when the driver refuses.
    bool SetSwapInterval(int interval);

    bool IsInitialised() const { return context != nullptr; }
    SDL_Window* GetWindow() const { return window; }

private:
    SDL_Window* window;
    void* context;
    bool videoStarted;
};
