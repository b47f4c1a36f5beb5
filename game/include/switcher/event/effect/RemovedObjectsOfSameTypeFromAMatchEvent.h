/*
 * Passes one removal to listeners in two views, as board objects and as matchables, together with
 * the matchable that set it off.
 */
#pragma once
// A five in a row took every other piece of its kind off the board.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class MatchableFacet;
} // namespace GenericSwitcher

class RemovedObjectsOfSameTypeFromAMatchEvent : public Flash::Event
{
public:
    static constexpr CStringId REMOVED{"RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED"};

    RemovedObjectsOfSameTypeFromAMatchEvent(const CStringId& type,
                                            const CVector<SP<GenericSwitcher::BoardObjectFacet>>& removed,
                                            const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
                                            const SP<GenericSwitcher::MatchableFacet>& trigger)
        : Flash::Event(type), removed(removed), matchables(matchables), trigger(trigger)
    {
    }

    // In removal order.
    CVector<SP<GenericSwitcher::BoardObjectFacet>> removed;
    // Nothing here ties its order or length to removed, so do not pair the two lists by index.
    CVector<SP<GenericSwitcher::MatchableFacet>> matchables;
    // Kept apart from matchables; the constructor stores both as given, so neither implies the
    // other's content.
    SP<GenericSwitcher::MatchableFacet> trigger;
};
