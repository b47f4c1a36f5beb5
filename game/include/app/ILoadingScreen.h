#pragma once
// The overlay shown while the application loads, as the application driver drives it: loading
// waits while its text fades in, input waits while it shows or fades out.

#include "core/math/CVector2i.h"

class CTimer;

class ILoadingScreen
{
public:
    enum EState
    {
        STATE_HIDDEN = 0,
        // Its text fades in.
        STATE_SHOWING = 1,
        STATE_FADING_OUT = 3,
    };

    virtual ~ILoadingScreen() {}

    virtual void Update(const CTimer& timer) = 0;
    virtual void ScreenSizeChanged(const Math::CVector2i& gameSize) = 0;
    virtual int GetState() const = 0;
    // 0 to 1; loading goes on once it is 1.
    virtual float GetTextAlpha() const = 0;
    // Loading is done: the screen fades out as a whole and hides.
    virtual void FadeOut() = 0;
};
