/*
 * Reports the whole removal as one event, so a listener gets the pieces together in a single list.
 */
#pragma once
// The remove-all booster took every unlocked piece of the tapped kind.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
}

class RemoveAllItemsWithSameIdBoosterEffectEvent : public Flash::Event
{
public:
    static constexpr CStringId REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT{
        "RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT"};

    RemoveAllItemsWithSameIdBoosterEffectEvent(const CStringId& type,
                                               const CVector<SP<GenericSwitcher::BoardObjectFacet>>& removed)
        : Flash::Event(type), removed(removed)
    {
    }

    // The event's own copy of the list: changes the sender makes to its vector after construction
    // do not show here.
    CVector<SP<GenericSwitcher::BoardObjectFacet>> removed;
};
