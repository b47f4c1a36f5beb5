#pragma once
// The drawing surface of the host: a window's GL context or a headless framebuffer. The app
// opens it at the size the game asks for, reads the render buffer's size from it after every
// layout, and presents each finished frame.

class IQGLContextIOS
{
public:
    virtual ~IQGLContextIOS() {}

    // Opens the surface at width x height pixels and makes its context current; a window may
    // come out smaller (see ResizeFromLayer). False (logged) when no context can be made.
    virtual bool Init(int width, int height) = 0;
    // Closes the surface; safe to call twice.
    virtual void Deinit() = 0;
    // The render buffer's current size in pixels.
    virtual void ResizeFromLayer(int& width, int& height) = 0;
    // Shows the finished frame.
    virtual void PresentRenderBuffer() = 0;

    // Asks for another render-buffer size in pixels; the next ResizeFromLayer tells what was
    // granted.
    virtual void SetLayerSize(int width, int height) = 0;
    // Render-buffer pixels per pointer unit: pointer positions are multiplied by it.
    virtual float GetScaleFactor() const = 0;
    // Display refreshes per second (60 when unknown).
    virtual int GetRefreshRate() const = 0;
    // Presents on every interval-th refresh; false when the driver does not pace presenting.
    virtual bool SetSwapInterval(int interval) = 0;
    // Copies the frame drawn so far (before presenting) into rgba, width x height x 4 bytes of
    // the current render-buffer size, top row first.
    virtual bool ReadRenderBuffer(unsigned char* rgba) = 0;
    // Drops the GL context and makes a fresh one of the same size, as a device that loses its
    // context does; false where the surface cannot (a window keeps its context).
    virtual bool LoseContext() { return false; }
    // The picture presented stays in the buffer drawn next (a window's swap gives no such
    // promise).
    virtual bool KeepsPicture() const { return false; }
};
