/*
 * Raises by 3 the crops in the row and the column of a match's trigger piece. Apply gathers the
 * swappable pieces of both lines without duplicates, keeps those that conform to the accumulator
 * facet and hands their entities to RaiseCrops. A cell where the board has no swappable is looked
 * up among the matched pieces instead.
 */
#include "switcher/model/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffect.h"

#include "core/containers/CStaticVector.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// Gives the value registered under the name, or the fallback when there is none.
unsigned int ValueOr(Robotlegs::ServiceLocator& locator, const char* name, unsigned int fallback)
{
    const unsigned int* value = locator.ResolveValue<unsigned int>(name);
    return value != nullptr ? *value : fallback;
}
} // namespace

// The base class is constructed first, so board is already resolved when the sizes fall back on
// it. A registered size takes precedence over the board's own.
AddBonusQuantityToHorizontalAndVerticalMatchEffect::AddBonusQuantityToHorizontalAndVerticalMatchEffect(
    Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityBaseEffect(locator)
    , numberOfColumns(ValueOr(locator, "numberOfColumns", board != nullptr ? board->GetNumberOfColumns() : 0))
    , numberOfRows(ValueOr(locator, "numberOfRows", board != nullptr ? board->GetNumberOfRows() : 0))
{
}

void AddBonusQuantityToHorizontalAndVerticalMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    const SP<GenericSwitcher::MatchableFacet> trigger = match.GetTriggerMatchable();
    // Without a trigger piece there is no cell to take the row and column from, so nothing is
    // raised or announced.
    if (board == nullptr || trigger.IsNull())
        return;
    const GenericSwitcher::TileCoordinates cell = trigger->GetTileCoordinates();
    // A row and a column of the board, 8 by 8: on the stack, not in the effect, which then fits
    // a pooled block.
    CStaticVector<SP<GenericSwitcher::SwappableFacet>, 32> swappables;
    // The trigger's cell lies on both lines, so on an 8 by 8 board the 16 lookups cover 15 cells;
    // AppendSwappableAt drops the repeat.
    for (unsigned int column = 0; column < numberOfColumns; ++column)
        AppendSwappableAt(column, cell.GetRow(), match, swappables);
    for (unsigned int row = 0; row < numberOfRows; ++row)
        AppendSwappableAt(cell.GetColumn(), row, match, swappables);
    // Holds pointers to entity handles, not copies. The swappables list keeps the facets they were
    // reached through alive until RaiseCrops is done.
    CropEntities crops;
    for (const SP<GenericSwitcher::SwappableFacet>& swappable : swappables)
    {
        if (!swappable.IsNull() && BonusAccumulatorFacet::EntityConformsToFacet(swappable->GetEntity()))
            crops.PushBack(&swappable->GetEntity());
    }
    // The raised crops are listed, and announced, only for a listener.
    const bool heard = dispatcher != nullptr &&
                       dispatcher->HasEventListener(AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent::
                                                        ADD_BONUS_QUANTITY_TO_HORIZONTAL_AND_VERTICAL_MATCH_EFFECT);
    CVector<SP<BonusAccumulatorFacet>> raised;
    // The crops grow whether or not anyone listens; null only spares the search for their facets.
    RaiseCrops(crops, 3, heard ? &raised : nullptr);
    if (heard)
        dispatcher->DispatchEvent(AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent(match, raised));
}

// Appends at most one piece for the cell, and none whose entity is already listed.
void AddBonusQuantityToHorizontalAndVerticalMatchEffect::AppendSwappableAt(
    unsigned int column, unsigned int row, const GenericSwitcher::Match& match,
    CVector<SP<GenericSwitcher::SwappableFacet>>& swappables) const
{
    SP<GenericSwitcher::SwappableFacet> swappable = board->GetSwappableAtTilePosition(column, row);
    if (swappable.IsNull())
    {
        // The board has no swappable here, so a matched piece with these coordinates can stand in
        // for it.
        for (const SP<GenericSwitcher::MatchableFacet>& matchable : match.GetMatchables())
        {
            if (!matchable->HasTileCoordinatesColumnAndRow(column, row))
                continue;
            swappable =
                GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::MatchableFacet,
                                                                      GenericSwitcher::SwappableFacet>(matchable);
            // A matched piece that is not swappable does not end the search, as another one may
            // share the cell.
            if (!swappable.IsNull())
                break;
        }
    }
    if (swappable.IsNull())
        return;
    for (const SP<GenericSwitcher::SwappableFacet>& listed : swappables)
    {
        // Compared by entity, because two different facets can stand for the same piece.
        if (listed->ReferencesSameEntityAs(*swappable))
            return;
    }
    swappables.PushBack(swappable);
}
