#pragma once
// The host's surface on a display: the SDL window with its OpenGL ES 2.0 context. A window
// that would not fit the display's usable area is shrunk, keeping its aspect; what was asked,
// what the display reported and what opened are logged.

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

    // The window's size for width x height asked on a display of the given size whose usable
    // area (without panels) is the other size: the asked size fitted into the usable area, or
    // into the display when that area is unknown (0) or larger than the display; kept when the
    // display's size is unknown.
    static void ChooseSize(int& width, int& height, int displayWidth, int displayHeight, int usableWidth,
                           int usableHeight);
    // Scales width x height down, keeping the aspect, until it fits maxWidth x maxHeight;
    // sizes that fit are kept. Never below 1 x 1.
    static void FitInside(int& width, int& height, int maxWidth, int maxHeight);

private:
    CSdlGLWindow window;
};
