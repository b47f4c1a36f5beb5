#include "switcher/model/effect/RemoveAllItemsWithSameIdBoosterEffect.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

RemoveAllItemsWithSameIdBoosterEffect::RemoveAllItemsWithSameIdBoosterEffect(Robotlegs::ServiceLocator& locator)
    : RemoveAllItemsWithSameIdEffectBase(locator)
{
}

void RemoveAllItemsWithSameIdBoosterEffect::AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile)
{
    selectedTile = MakeSP<GenericSwitcher::TileCoordinates>(tile);
}

bool RemoveAllItemsWithSameIdBoosterEffect::IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                                                           unsigned int boosterId) const
{
    if (board == nullptr || !board->IsTilePositionOnBoard(tile.GetColumn(), tile.GetRow()))
        return false;
    for (const SP<BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(tile.GetColumn(), tile.GetRow()))
    {
        const SP<GenericSwitcher::AffectedByBoosterFacet> affected =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::AffectedByBoosterFacet>(object);
        if (!affected.IsNull() && affected->isAffectedByBooster(boosterId) && !board->IsBoardObjectLocked(object))
            return true;
    }
    return false;
}

void RemoveAllItemsWithSameIdBoosterEffect::Apply(unsigned int)
{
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
    if (tapped.IsNull())
        return;
    const CVector<SP<BoardObjectFacet>> removed = RemoveItems(tapped->GetTypeId());
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(RemoveAllItemsWithSameIdBoosterEffectEvent(
            RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT, removed));
}
