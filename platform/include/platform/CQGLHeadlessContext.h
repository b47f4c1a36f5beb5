#pragma once
// The host's surface without a display: an EGL surfaceless context drawing into a framebuffer
// object of the game's size. Presenting only finishes the frame.

#include "core/platform/CHeadlessGLContext.h"
#include "platform/IQGLContextIOS.h"

class CQGLHeadlessContext : public IQGLContextIOS
{
public:
    bool Init(int width, int height) override;
    void Deinit() override;
    void ResizeFromLayer(int& width, int& height) override;
    void PresentRenderBuffer() override;
    void SetLayerSize(int width, int height) override;
    float GetScaleFactor() const override { return 1.0f; }
    int GetRefreshRate() const override { return 60; }
    bool SetSwapInterval(int /*interval*/) override { return false; }
    bool ReadRenderBuffer(unsigned char* rgba) override;
    bool LoseContext() override { return context.LoseContext(); }
    // One framebuffer object, drawn into frame after frame.
    bool KeepsPicture() const override { return true; }

private:
    CHeadlessGLContext context;
};
