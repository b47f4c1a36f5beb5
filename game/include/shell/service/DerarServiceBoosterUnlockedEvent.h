/*
 * Carries one booster type id to whoever handles the event; the id is set at construction and has
 * no setter, so every handler reads the same value.
 */
#pragma once
// A booster or an appointment booster was unlocked.

#include "wexmoorcommon/flash/Event.h"

class DerarServiceBoosterUnlockedEvent : public Flash::Event
{
public:
    static constexpr CStringId BOOSTER_UNLOCKED{"DerarServiceBoosterUnlockedEvent::BOOSTER_UNLOCKED"};

    DerarServiceBoosterUnlockedEvent(const CStringId& type, int boosterTypeId)
        : Flash::Event(type), boosterTypeId(boosterTypeId)
    {
    }
    int GetBoosterTypeId() const { return boosterTypeId; }

private:
    int boosterTypeId;
};
