#pragma once
// Hears an animation clock: every stretch of time it passes, and every update it gets.

class IAnimationListener
{
public:
    virtual ~IAnimationListener() {}
    // The clock moved from one time to another; a wrap gives two calls, one per stretch.
    virtual void Animated(float from, float to) = 0;
    // At the start of every update of the clock, running or not.
    virtual void UpdateAnimation() = 0;
};
