/*
 * Removes the crop kind that occurs most often on the board. MostCommonKind counts the matchable
 * objects and returns a kind from 1 to 6, or 0 for none; Apply passes that kind to the inherited
 * RemoveItems and announces what it returned.
 */
#include "switcher/model/effect/WhirlwindBoosterEffect.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// Grumpy crops, chameleons and the rest are left to their own boosters.
const unsigned int FIRST_CROP = 1;
const unsigned int LAST_CROP = 6;
} // namespace

WhirlwindBoosterEffect::WhirlwindBoosterEffect(Robotlegs::ServiceLocator& locator)
    : RemoveAllItemsWithSameIdEffectBase(locator)
{
}

unsigned int WhirlwindBoosterEffect::MostCommonKind() const
{
    if (board == nullptr)
        return 0;
    // Slot 0 is never counted up, so it stays 0 and serves as the starting value for the search
    // below.
    unsigned int counts[LAST_CROP + 1] = {};
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : board->GetMatchables())
    {
        const unsigned int kind = FoldTypeId(matchable->GetTypeId());
        const GenericSwitcher::TileCoordinates cell = matchable->GetTileCoordinates();
        // The range test also keeps the array index within bounds. Objects on locked tiles are not
        // counted.
        if (kind >= FIRST_CROP && kind <= LAST_CROP &&
            !board->IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow()))
            ++counts[kind];
    }
    unsigned int most = 0;
    for (unsigned int kind = FIRST_CROP; kind <= LAST_CROP; ++kind)
    {
        // The strict comparison gives ties to the lower kind: with five each of kinds 2 and 4,
        // kind 2 is returned. If all counts are 0, most stays 0.
        if (counts[kind] > counts[most])
            most = kind;
    }
    return most;
}

void WhirlwindBoosterEffect::Apply(unsigned int)
{
    const unsigned int kind = MostCommonKind();
    if (kind == 0)
        return;
    const CVector<SP<GenericSwitcher::BoardObjectFacet>> removed = RemoveItems(kind);
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(RemoveAllItemsWithSameIdBoosterEffectEvent(
            RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT, removed));
}
