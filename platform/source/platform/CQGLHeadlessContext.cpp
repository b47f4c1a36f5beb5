#include "platform/CQGLHeadlessContext.h"

#include "core/base/CLog.h"
#include "core/gl/qgl.h"

bool CQGLHeadlessContext::Init(int width, int height)
{
    if (width <= 0 || height <= 0)
    {
        CLog::Error("headless: no framebuffer of %d x %d", width, height);
        return false;
    }
    return context.Init(width, height);
}

void CQGLHeadlessContext::Deinit() { context.Deinit(); }

void CQGLHeadlessContext::ResizeFromLayer(int& width, int& height)
{
    width = context.GetWidth();
    height = context.GetHeight();
}

void CQGLHeadlessContext::PresentRenderBuffer()
{
    // Nothing ever presents a framebuffer object: unfinished, the rasteriser would keep every
    // frame's queued work, and the memory with it.
    glFinish();
    // The game may have bound framebuffers of its own; the next frame starts on ours.
    context.BindFramebuffer();
}

void CQGLHeadlessContext::SetLayerSize(int width, int height)
{
    if (width <= 0 || height <= 0 || !context.IsInitialised())
    {
        CLog::Error("headless: refused framebuffer size %d x %d", width, height);
        return;
    }
    const int oldWidth = context.GetWidth();
    const int oldHeight = context.GetHeight();
    if (!context.Resize(width, height) && !context.Resize(oldWidth, oldHeight))
        CLog::Error("headless: framebuffer lost after a failed resize");
}

bool CQGLHeadlessContext::ReadRenderBuffer(unsigned char* rgba) { return context.ReadPixels(rgba); }
