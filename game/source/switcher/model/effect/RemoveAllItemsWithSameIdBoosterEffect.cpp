/*
 * Removes the pieces of the same kind as the one on the selected tile and announces them. Apply
 * finds the tapped piece among the board's matchables and leaves the removal, including the
 * grouping of type ids and the lock test, to RemoveItems in the base class.
 */
#include "switcher/model/effect/RemoveAllItemsWithSameIdBoosterEffect.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/util/BoosterTargetHelper.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;

RemoveAllItemsWithSameIdBoosterEffect::RemoveAllItemsWithSameIdBoosterEffect(Robotlegs::ServiceLocator& locator)
    : RemoveAllItemsWithSameIdEffectBase(locator)
{
}

bool RemoveAllItemsWithSameIdBoosterEffect::IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                                                           unsigned int boosterId) const
{
    // The predicate adds the condition that the object isn't locked to the helper's own test for
    // this booster.
    return BoosterTargetHelper::HasAffectedObject(board, tile, boosterId,
                                                  [this](const SP<BoardObjectFacet>& object)
                                                  { return !board->IsBoardObjectLocked(object); });
}

void RemoveAllItemsWithSameIdBoosterEffect::Apply(unsigned int)
{
    // Without a selected tile on the board, the booster ends with no change and no event.
    if (selectedTile.IsNull() || board == nullptr ||
        !board->IsTilePositionOnBoard(selectedTile->GetColumn(), selectedTile->GetRow()))
        return;
    SP<GenericSwitcher::MatchableFacet> tapped;
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : board->GetMatchables())
    {
        if (matchable->HasTileCoordinatesColumnAndRow(selectedTile->GetColumn(), selectedTile->GetRow()))
        {
            tapped = matchable;
            break;
        }
    }
    // A tile with no matchable piece gives no type to look for.
    if (tapped.IsNull())
        return;
    const CVector<SP<BoardObjectFacet>> removed = RemoveItems(tapped->GetTypeId());
    // The pieces are already gone at this point, so a missing dispatcher costs only the
    // announcement.
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(RemoveAllItemsWithSameIdBoosterEffectEvent(
            RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT, removed));
}
