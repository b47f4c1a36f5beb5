#pragma once
// A match earned score; the view shows the number over it.

#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class Match;

class MatchScoreAddedEvent : public Flash::Event
{
public:
    static constexpr CStringId MATCH_SCORE_ADDED{"GenericSwitcher::MatchScoreAddedEvent::MATCH_SCORE_ADDED"};

    MatchScoreAddedEvent(const CStringId& type, const Match& match, unsigned int score)
        : Flash::Event(type), match(match), score(score)
    {
    }

    // The sender's match, valid during the dispatch.
    const Match& match;
    unsigned int score;
};
} // namespace GenericSwitcher
