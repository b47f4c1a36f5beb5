/*
 * Runs OpenGL ES 2.0 without a window, through EGL's Mesa surfaceless platform, drawing into a
 * framebuffer object whose pixels can be read back. Init gets a display, creates a context, makes
 * it current and then builds and sizes the framebuffer; a failure along the way leaves the object
 * empty again. GL acts on whichever context is current on the thread, so the later operations make
 * this one current first. Deinit resets every field, so Init can follow it.
 */
#include "core/platform/CHeadlessGLContext.h"

#include "core/base/CLog.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace
{
// Keeps the byte arithmetic in ReadPixels within an int: 16384 * 4 is 65536 bytes a row, and 16384
// such rows make 2^30 bytes.
const int MAX_SIDE = 16384;

EGLDisplay GetSurfacelessDisplay()
{
    // Asked without a display, EGL lists its client extensions, which is possible before any
    // display exists. Null means it cannot list them, and that is treated as no support.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr)
    {
        CLog::Error("headless GL: EGL has no surfaceless platform");
        return EGL_NO_DISPLAY;
    }
    // An extension function need not be exported by the library, so it is looked up at run time.
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        CLog::Error("headless GL: eglGetPlatformDisplayEXT is missing");
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// A config is not needed for a surfaceless context, but one is used when EGL offers it.
EGLConfig ChooseConfig(EGLDisplay display)
{
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Without a config, context creation depends on EGL_KHR_no_config_context; where that is
    // lacking, eglCreateContext fails and Init reports it.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count < 1)
        return EGL_NO_CONFIG_KHR;
    return config;
}
} // namespace

CHeadlessGLContext::CHeadlessGLContext()
    : display(nullptr)
    , context(nullptr)
    , framebuffer(0)
    , colorRenderbuffer(0)
    , depthStencilRenderbuffer(0)
    , width(0)
    , height(0)
{
}

CHeadlessGLContext::~CHeadlessGLContext() { Deinit(); }

// On a live object this destroys the old context first, with every GL object in it. After success
// the context is current and its framebuffer bound.
bool CHeadlessGLContext::Init(int requestedWidth, int requestedHeight)
{
    if (context != nullptr)
        Deinit();

    EGLDisplay eglDisplay = GetSurfacelessDisplay();
    if (eglDisplay == EGL_NO_DISPLAY)
        return false;
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(eglDisplay, &major, &minor))
    {
        CLog::Error("headless GL: eglInitialize failed (0x%x)", eglGetError());
        return false;
    }
    // The display stays initialised for the rest of the process: Mesa hands out one per
    // process without counting its users, and terminating it unloads the driver under any
    // other live context.
    display = eglDisplay;

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // eglCreateContext makes a context for the API bound on this thread, so this must come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        CLog::Error("headless GL: OpenGL ES is not available (0x%x)", eglGetError());
        Deinit();
        return false;
    }
    EGLContext eglContext = eglCreateContext(eglDisplay, ChooseConfig(eglDisplay), EGL_NO_CONTEXT, contextAttributes);
    if (eglContext == EGL_NO_CONTEXT)
    {
        CLog::Error("headless GL: cannot create an OpenGL ES 2.0 context (0x%x)", eglGetError());
        Deinit();
        return false;
    }
    // Stored before the next steps so that Deinit can destroy it if one of them fails.
    context = eglContext;
    if (!MakeCurrent() || !CreateFramebuffer() || !AllocateStorage(requestedWidth, requestedHeight))
    {
        Deinit();
        return false;
    }
    // A context first made current without a surface starts with an empty viewport, and nothing
    // would be drawn.
    glViewport(0, 0, width, height);
    return true;
}

// Can be called repeatedly; without a context it only clears the fields. After destroying one, the
// thread has no current context, even if another was current before.
void CHeadlessGLContext::Deinit()
{
    EGLDisplay eglDisplay = static_cast<EGLDisplay>(display);
    if (context != nullptr)
    {
        EGLContext eglContext = static_cast<EGLContext>(context);
        // GL names are only meaningful in their own context; deleting them under another could
        // remove that context's objects with the same numbers.
        if (eglGetCurrentContext() != eglContext)
            eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext);
        if (framebuffer != 0)
            glDeleteFramebuffers(1, &framebuffer);
        if (colorRenderbuffer != 0)
            glDeleteRenderbuffers(1, &colorRenderbuffer);
        if (depthStencilRenderbuffer != 0)
            glDeleteRenderbuffers(1, &depthStencilRenderbuffer);
        // A context that is still current is only marked for destruction, so it is released first.
        eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(eglDisplay, eglContext);
        context = nullptr;
    }
    framebuffer = 0;
    colorRenderbuffer = 0;
    depthStencilRenderbuffer = 0;
    width = 0;
    height = 0;
    display = nullptr;
}

// Returns early when already current, as a switch in EGL also flushes the previous context.
bool CHeadlessGLContext::MakeCurrent()
{
    if (context == nullptr)
        return false;
    EGLContext eglContext = static_cast<EGLContext>(context);
    if (eglGetCurrentContext() == eglContext)
        return true;
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display), EGL_NO_SURFACE, EGL_NO_SURFACE, eglContext))
    {
        CLog::Error("headless GL: cannot make the context current (0x%x)", eglGetError());
        return false;
    }
    return true;
}

// The renderbuffers get no size here, so AllocateStorage must follow. If a name is missing, the
// others are kept for Deinit to delete.
bool CHeadlessGLContext::CreateFramebuffer()
{
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &depthStencilRenderbuffer);
    glGenRenderbuffers(1, &colorRenderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencilRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilRenderbuffer);
    if (framebuffer == 0 || colorRenderbuffer == 0 || depthStencilRenderbuffer == 0)
    {
        CLog::Error("headless GL: cannot create the framebuffer");
        return false;
    }
    return true;
}

// A side outside 1 to MAX_SIDE is refused before any GL call, leaving the present storage and size
// as they are.
bool CHeadlessGLContext::AllocateStorage(int newWidth, int newHeight)
{
    if (newWidth < 1 || newHeight < 1 || newWidth > MAX_SIDE || newHeight > MAX_SIDE)
    {
        CLog::Error("headless GL: framebuffer size %d x %d refused", newWidth, newHeight);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, newWidth, newHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilRenderbuffer);
    // This format packs depth and stencil together, so one renderbuffer holds both. Like
    // GL_RGBA8_OES it comes from an extension, not from core ES 2.0.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, newWidth, newHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRenderbuffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        CLog::Error("headless GL: incomplete framebuffer %x at %d x %d", status, newWidth, newHeight);
        return false;
    }
    width = newWidth;
    height = newHeight;
    return true;
}

// New storage has undefined contents, so the picture must be drawn again afterwards.
bool CHeadlessGLContext::Resize(int newWidth, int newHeight)
{
    if (!MakeCurrent())
        return false;
    if (!AllocateStorage(newWidth, newHeight))
        return false;
    glViewport(0, 0, width, height);
    return true;
}

// Simulates a lost context by building a new one of the same size. Nothing is shared with the old
// one, so callers must recreate their textures, buffers and programs.
bool CHeadlessGLContext::LoseContext()
{
    if (context == nullptr)
        return false;
    // Copied first because Deinit sets both to 0.
    const int keptWidth = width;
    const int keptHeight = height;
    Deinit();
    return Init(keptWidth, keptHeight);
}

void CHeadlessGLContext::BindFramebuffer()
{
    if (MakeCurrent())
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void CHeadlessGLContext::Finish()
{
    if (MakeCurrent())
        glFinish();
}

// rgba must have room for width * height * 4 bytes. Rows are returned top first without padding.
bool CHeadlessGLContext::ReadPixels(unsigned char* rgba)
{
    if (!MakeCurrent())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Set explicitly because other code may have changed it: with an alignment of 8, a 3-pixel row
    // of 12 bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL rows start at the bottom; images start at the top.
    const int rowBytes = width * 4;
    unsigned char* top = rgba;
    unsigned char* bottom = rgba + (height - 1) * rowBytes;
    // Swaps rows from both ends towards the middle. With height 3, rows 0 and 2 change places and
    // the loop stops with both pointers on row 1.
    for (; top < bottom; top += rowBytes, bottom -= rowBytes)
    {
        for (int i = 0; i < rowBytes; ++i)
        {
            unsigned char swap = top[i];
            top[i] = bottom[i];
            bottom[i] = swap;
        }
    }
    return true;
}
