#pragma once
// The suggested-booster dialog is over, whichever way it ended; the level screen then shows the
// level's information.

#include "wexmoorcommon/flash/Event.h"

class BoosterSuggestionFinishedEvent : public Flash::Event
{
public:
    static constexpr CStringId FINISHED{"BoosterSuggestionFinishedEvent::FINISHED"};

    explicit BoosterSuggestionFinishedEvent(const CStringId& type) : Flash::Event(type) {}
};
