#pragma once
// The host's surface on a display: the SDL window with its OpenGL ES 2.0 context. A window
// that would not fit the display is shrunk, keeping its aspect.

#include "platform/CSdlGLWindow.h"
#include "platform/IQGLContextIOS.h"

class CQGLWindowContext : public IQGLContextIOS
{
public:
    bool Init(int width, int height) override;
    void Deinit() override;
    void ResizeFromLayer(int& width, int& height) override;
    void PresentRenderBuffer() override;
    void SetLayerSize(int width, int height) override;
    float GetScaleFactor() const override;
    int GetRefreshRate() const override;
    bool SetSwapInterval(int interval) override;
    bool ReadRenderBuffer(unsigned char* rgba) override;

    // Scales width x height down, keeping the aspect, until it fits maxWidth x maxHeight;
    // sizes that fit are kept. Never below 1 x 1.
    static void FitInside(int& width, int& height, int maxWidth, int maxHeight);

private:
    CSdlGLWindow window;
};
