#pragma once
// A touch of the screen as the application driver has it, sent into the current screen module.

#include "core/math/CVector2f.h"
#include "wexmoorcommon/flash/Event.h"

class ScreenTouchEvent : public Flash::Event
{
public:
    static constexpr CStringId TOUCH{"ScreenTouchEvent::TOUCH"};

    ScreenTouchEvent(const CStringId& type, int touchId, int phase, const Math::CVector2f& position,
                     const Math::CVector2f& previousPosition, const Math::CVector2f& startPosition,
                     bool onControl = false)
        : Flash::Event(type)
        , touchId(touchId)
        , phase(phase)
        , position(position)
        , previousPosition(previousPosition)
        , startPosition(startPosition)
        , onControl(onControl)
    {
    }

    int touchId;
    // Always 0: only touches going down are sent.
    int phase;
    Math::CVector2f position;
    Math::CVector2f previousPosition;
    Math::CVector2f startPosition;
    // A control took the touch (a button, a booster, a station), not a surface.
    bool onControl;
};
