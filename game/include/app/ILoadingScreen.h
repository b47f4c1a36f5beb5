#pragma once
// The overlay shown while the application loads, as the application driver drives it: input
// waits while it shows or fades out.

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
};
