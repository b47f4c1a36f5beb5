#pragma once
// The tractor went along a row.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/flash/Event.h"

class BonusAccumulatorFacet;
class StealFacet;

namespace GenericSwitcher
{
class BoardObjectFacet;
class DestructibleFacet;
} // namespace GenericSwitcher

class HorizontalRemoveItemBoosterEffectEvent : public Flash::Event
{
public:
    typedef CVector<SP<GenericSwitcher::BoardObjectFacet>> BoardObjects;

    static constexpr CStringId HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT{
        "HorizontalRemoveItemBoosterEffectEvent::HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT"};

    HorizontalRemoveItemBoosterEffectEvent(int row, const BoardObjects& collected, const BoardObjects& removed,
                                           const CVector<SP<BonusAccumulatorFacet>>& raised,
                                           const CVector<SP<StealFacet>>& knockedOut,
                                           const CVector<SP<GenericSwitcher::DestructibleFacet>>& damaged,
                                           const BoardObjects& created, const BoardObjects& crafted)
        : Flash::Event(HORIZONTAL_REMOVE_ITEM_BOOSTER_EFFECT)
        , row(row)
        , collected(collected)
        , removed(removed)
        , raised(raised)
        , knockedOut(knockedOut)
        , damaged(damaged)
        , created(created)
        , crafted(crafted)
    {
    }

    int row;
    // Pieces of a target kind, counted.
    BoardObjects collected;
    // Other pieces taken away, the cracked craftables among them.
    BoardObjects removed;
    // Crops of the rows above and below.
    CVector<SP<BonusAccumulatorFacet>> raised;
    CVector<SP<StealFacet>> knockedOut;
    CVector<SP<GenericSwitcher::DestructibleFacet>> damaged;
    // What the cracked craftables held, in the order cracked.
    BoardObjects created;
    BoardObjects crafted;
};
