/*
 * Tells whether a tile holds an object that a given booster affects and that the caller's own test
 * accepts. A missing board or a tile outside it gives false.
 */
#include "switcher/util/BoosterTargetHelper.h"

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"

using GenericSwitcher::BoardObjectFacet;

bool BoosterTargetHelper::HasAffectedObject(GenericSwitcher::IBoardModel* board,
                                            const GenericSwitcher::TileCoordinates& tile, unsigned int boosterId,
                                            const std::function<bool(const SP<BoardObjectFacet>&)>& accept)
{
    if (board == nullptr || !board->IsTilePositionOnBoard(tile.GetColumn(), tile.GetRow()))
        return false;
    for (const SP<BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(tile.GetColumn(), tile.GetRow()))
    {
        const SP<GenericSwitcher::AffectedByBoosterFacet> affected =
            GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet,
                                                                  GenericSwitcher::AffectedByBoosterFacet>(object);
        // The order matters to the caller: accept is asked only about objects the booster affects,
        // and the search ends at the first one it takes, so it may not see every object on the
        // tile.
        if (!affected.IsNull() && affected->isAffectedByBooster(boosterId) && accept(object))
            return true;
    }
    return false;
}
