#pragma once
// A booster slot of a level-information dialog was tapped; sent on the slot itself.

#include "wexmoorcommon/flash/Event.h"

class LevelInfoBoosterViewEvent : public Flash::Event
{
public:
    static constexpr CStringId CLICKED{"LevelInfoBoosterViewEvent::CLICKED"};

    explicit LevelInfoBoosterViewEvent(unsigned int boosterTypeId) : Flash::Event(CLICKED), boosterTypeId(boosterTypeId)
    {
    }

    unsigned int boosterTypeId;
};
