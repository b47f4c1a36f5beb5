#pragma once
// The match patterns carry the game's scores and effects.

#include "wexmoorcommon/flash/Event.h"

class MatchPatternsLoaderServiceEvent : public Flash::Event
{
public:
    static constexpr CStringId LOAD_COMPLETE{"MatchPatternsLoaderServiceEvent::LOAD_COMPLETE"};

    explicit MatchPatternsLoaderServiceEvent(const CStringId& type) : Flash::Event(type) {}
};
