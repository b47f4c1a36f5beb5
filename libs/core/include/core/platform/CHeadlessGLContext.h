#pragma once
// An OpenGL ES 2.0 context without a window: EGL surfaceless (Mesa's llvmpipe needs no
// display or GPU) rendering into a framebuffer object of a chosen size. Headless runs of the
// game and every GL test draw through it.

class CHeadlessGLContext
{
public:
    CHeadlessGLContext();
    ~CHeadlessGLContext();
    CHeadlessGLContext(const CHeadlessGLContext&) = delete;
    CHeadlessGLContext& operator=(const CHeadlessGLContext&) = delete;

    // Creates the context, makes it current and binds a framebuffer of width x height with a
    // colour and a packed depth-stencil attachment. False (logged) when any step fails.
    bool Init(int width, int height);
    // Deletes the framebuffer and the context; safe to call twice.
    void Deinit();
    // New storage for both attachments; the contents are undefined afterwards.
    bool Resize(int width, int height);
    // Loses the context as a device does: destroys it, and with it every GL name, then makes a
    // fresh one with a framebuffer of the same size. False (logged) when no new one can be made.
    bool LoseContext();
    bool MakeCurrent();
    // Binds the context's framebuffer again (the default framebuffer does not exist here).
    void BindFramebuffer();
    // Waits until every issued GL command has finished.
    void Finish();

    // Copies the framebuffer into rgba (width x height x 4 bytes), top row first, as images
    // are stored. False when the context is not initialised.
    bool ReadPixels(unsigned char* rgba);

    bool IsInitialised() const { return context != nullptr; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    unsigned int GetFramebuffer() const { return framebuffer; }

private:
    bool CreateFramebuffer();
    bool AllocateStorage(int width, int height);

    void* display;
    void* context;
    unsigned int framebuffer;
    unsigned int colorRenderbuffer;
    unsigned int depthStencilRenderbuffer;
    int width;
    int height;
};
