#pragma once
// A booster was chosen or let go: in the view by the player, in the model once the choice is taken.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoosterSelectEvent : public Flash::Event
{
public:
    static constexpr CStringId SELECTED_IN_VIEW{"GenericSwitcher::BoosterSelectEvent::SELECTED_IN_VIEW"};
    static constexpr CStringId UNSELECTED_IN_VIEW{"GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_VIEW"};
    static constexpr CStringId SELECTED_IN_MODEL{"GenericSwitcher::BoosterSelectEvent::SELECTED_IN_MODEL"};
    static constexpr CStringId UNSELECTED_IN_MODEL{"GenericSwitcher::BoosterSelectEvent::UNSELECTED_IN_MODEL"};

    BoosterSelectEvent(const CStringId& type, unsigned int boosterId) : Flash::Event(type), boosterId(boosterId) {}

    unsigned int boosterId;
};
} // namespace GenericSwitcher
