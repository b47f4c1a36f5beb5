#pragma once
// A button's answer to a touch offered to it; touch events take their type from it.

class CTouchButton
{
public:
    enum EButtonResult
    {
        BUTTON_DOWN = 0,
        BUTTON_UP = 1,
        BUTTON_MOVE_INSIDE = 2,
        BUTTON_MOVE_OUTSIDE = 3,
        BUTTON_NONE = 4,
    };
};
