#pragma once
// The banner with the level's goals has left the screen: play begins.

#include "wexmoorcommon/flash/Event.h"

class GoalSwipeFinishedEvent : public Flash::Event
{
public:
    static constexpr CStringId FINISHED{"GoalSwipeFinishedEvent::FINISHED"};

    explicit GoalSwipeFinishedEvent(const CStringId& type) : Flash::Event(type) {}
};
