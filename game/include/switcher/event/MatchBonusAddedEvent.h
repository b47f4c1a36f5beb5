#pragma once
// The boss rules added their match bonus to a target for one match: the level screen shows it in
// the match's sum and lands it on the target's counter.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class Match;
}

class MatchBonusAddedEvent : public Flash::Event
{
public:
    static constexpr CStringId ADDED{"MatchBonusAddedEvent::ADDED"};

    MatchBonusAddedEvent(const CStringId& type, const SP<GenericSwitcher::Match>& match, unsigned int kind,
                         unsigned int amount)
        : Flash::Event(type), match(match), kind(kind), amount(amount)
    {
    }

    SP<GenericSwitcher::Match> match;
    // The target's kind and what was added to it.
    unsigned int kind;
    unsigned int amount;
};
