#pragma once
// The board found matches; the commands that score them and run their effects answer it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class Match;

class MatchedEvent : public Flash::Event
{
public:
    static constexpr CStringId MATCHED{"GenericSwitcher::MatchedEvent::MATCHED"};

    MatchedEvent(const CStringId& type, const CVector<SP<Match>>& matches) : Flash::Event(type), matches(matches) {}

    const CVector<SP<Match>>& GetMatches() const { return matches; }

    // The sender's list, valid during the dispatch: a listener that keeps matches copies them.
    const CVector<SP<Match>>& matches;
};
} // namespace GenericSwitcher
