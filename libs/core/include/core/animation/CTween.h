#pragma once
// Easing of a fraction: the ease functions are ease-in curves, and the ease mode turns them
// into ease-out or ease-in-out.

class CTween
{
public:
    enum EEaseMode : int
    {
        EASE_MODE_DEFAULT = -1, // the key-frame track's default, when a key is added
        EASE_MODE_IN = 0,
        EASE_MODE_OUT = 1,
        EASE_MODE_IN_OUT = 2,
    };

    typedef float (*FEase)(float);

    // Any other mode gives 0 without calling the function.
    static float Tween(float t, FEase ease, EEaseMode mode);
};
