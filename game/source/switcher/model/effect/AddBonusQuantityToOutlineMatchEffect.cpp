/*
 * Raises by 1 the crops in the cells directly beside the pieces of a match. RaiseOutline has two
 * routes: with a reliable cell index, CollectOutlineCrops finds the entities and RaiseCrops raises
 * them; otherwise GetOutlineBonusAccumulators gathers facets from the board and
 * RaiseEachKeepingRaised reduces them to the raised ones. Both routes leave out the matched pieces
 * and list a crop once, however many matched pieces it touches.
 */
#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"

#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/model/component/BonusQuantityComponent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace
{
// The cells beside each matched piece, on the board, in the order left, right, above, below.
template <typename Visit>
void ForEachOutlineCell(const GenericSwitcher::IBoardModel& board,
                        const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables, Visit visit)
{
    const unsigned int columns = board.GetNumberOfColumns();
    const unsigned int rows = board.GetNumberOfRows();
    // Cells can repeat, and matched cells are visited from their neighbours, so the visitor has to
    // filter. Three pieces in a row, away from the edges, give 12 visits, of which 4 fall on the
    // matched cells and 8 outside.
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : matchables)
    {
        const GenericSwitcher::TileCoordinates cell = matchable->GetTileCoordinates();
        const unsigned int column = cell.GetColumn();
        const unsigned int row = cell.GetRow();
        // The coordinates are unsigned: without this test, column 0 minus 1 would wrap to a huge
        // number.
        if (column > 0)
            visit(column - 1, row);
        // One is added on the left rather than taken from columns, which would wrap on a board
        // with no columns.
        if (column + 1 < columns)
            visit(column + 1, row);
        if (row > 0)
            visit(column, row - 1);
        if (row + 1 < rows)
            visit(column, row + 1);
    }
}
} // namespace

AddBonusQuantityToOutlineMatchEffect::AddBonusQuantityToOutlineMatchEffect(Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityBaseEffect(locator)
{
}

void AddBonusQuantityToOutlineMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    // A level without a screen may have no listener: the raised crops are listed, and
    // announced, only for one.
    const bool heard =
        dispatcher != nullptr && dispatcher->HasEventListener(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED);
    CVector<SP<BonusAccumulatorFacet>> raised;
    RaiseOutline(match, 1, heard, raised);
    if (heard)
        dispatcher->DispatchEvent(
            BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, raised));
}

// On the first route raised is filled only when listRaised is set; the second route needs the list
// for its own work and fills it either way.
void AddBonusQuantityToOutlineMatchEffect::RaiseOutline(const GenericSwitcher::Match& match, unsigned int amount,
                                                        bool listRaised,
                                                        CVector<SP<BonusAccumulatorFacet>>& raised) const
{
    CropEntities crops;
    // True means that the index could be used, even if it gave no crops, so an empty result does
    // not lead to the second route.
    if (CollectOutlineCrops(match, crops))
    {
        RaiseCrops(crops, amount, listRaised ? &raised : nullptr);
        return;
    }
    // The list must arrive empty: RaiseEachKeepingRaised goes through all of it and would also
    // raise facets that were there before.
    GetOutlineBonusAccumulators(match, raised);
    RaiseEachKeepingRaised(raised, amount);
}

// Gathers the crops around the match without raising them or asking the growth rule, so a crop
// that may not grow is listed as well.
void AddBonusQuantityToOutlineMatchEffect::GetOutlineBonusAccumulators(
    const GenericSwitcher::Match& match, CVector<SP<BonusAccumulatorFacet>>& outline) const
{
    if (board == nullptr)
        return;
    CropEntities crops;
    if (CollectOutlineCrops(match, crops))
    {
        AccumulatorsOf(crops, outline);
        return;
    }
    const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables = match.GetMatchables();
    // The outline is both the output and the record of what was already found, which is how
    // repeated cells add nothing new.
    ForEachOutlineCell(*board, matchables,
                       [&](unsigned int column, unsigned int row)
                       { PushBonusAccumulators(column, row, matchables, outline); });
}

// Returns false, with crops untouched, when there is no board or its index is not reliable; the
// caller then has to ask the board itself.
bool AddBonusQuantityToOutlineMatchEffect::CollectOutlineCrops(const GenericSwitcher::Match& match,
                                                               CropEntities& crops) const
{
    if (board == nullptr)
        return false;
    const GenericSwitcher::BoardCellIndex& index = board->GetFacetManager().GetCellIndex();
    if (!index.IsReliable())
        return false;
    // The crops as their board objects' entities, read from the cells where they are filed.
    const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables = match.GetMatchables();
    ForEachOutlineCell(*board, matchables,
                       [&](unsigned int column, unsigned int row)
                       { AppendOutlineCrops(index, column, row, matchables, crops); });
    return true;
}

void AddBonusQuantityToOutlineMatchEffect::AppendOutlineCrops(
    const GenericSwitcher::BoardCellIndex& index, unsigned int column, unsigned int row,
    const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables, CropEntities& crops)
{
    // The entries of one cell form a chain: each leads to the next, and a negative number ends it.
    for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
    {
        const SP<GenericSwitcher::BoardObjectFacet>& object = index.GetEntry(entry).boardObject;
        if (object.IsNull())
            continue;
        // A filed object is a board object, so a crop is one with a bonus counter; most cells
        // hold none, which is asked first.
        const GenericSwitcher::Entity* own = object->GetOwnEntity();
        if (!own->HasInterface<BonusQuantityComponent>())
            continue;
        // Becomes true for a matched piece or for a crop already found from another cell; both
        // loops stop as soon as it does.
        bool listed = false;
        for (int i = 0; i < matchables.GetSize() && !listed; ++i)
            listed = matchables[i]->GetOwnEntity() == own;
        for (int i = 0; i < crops.GetSize() && !listed; ++i)
            listed = crops[i]->Get() == own;
        // Stores the address of the entity handle, not a copy, so the crops have to be used before
        // the objects on the board change.
        if (!listed)
            crops.PushBack(&object->GetEntity());
    }
}

// Serves the route without the index: asks the board for the cell's objects and keeps those that
// also conform to the accumulator facet.
void AddBonusQuantityToOutlineMatchEffect::PushBonusAccumulators(
    unsigned int column, unsigned int row, const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
    CVector<SP<BonusAccumulatorFacet>>& outline) const
{
    for (const SP<GenericSwitcher::BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(column, row))
    {
        const SP<BonusAccumulatorFacet> accumulator =
            GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet,
                                                                  BonusAccumulatorFacet>(object);
        if (!accumulator.IsNull() && ShouldBeAddedToOutLineItems(accumulator->GetOwnEntity(), matchables, outline))
            outline.PushBack(accumulator);
    }
}

// Refuses matched pieces and crops already in the outline, both by entity address. Without the
// second test a crop between two matched pieces would be listed twice and could be raised twice.
bool AddBonusQuantityToOutlineMatchEffect::ShouldBeAddedToOutLineItems(
    const GenericSwitcher::Entity* entity, const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
    const CVector<SP<BonusAccumulatorFacet>>& outline)
{
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : matchables)
    {
        if (matchable->GetOwnEntity() == entity)
            return false;
    }
    for (const SP<BonusAccumulatorFacet>& listed : outline)
    {
        if (listed->GetOwnEntity() == entity)
            return false;
    }
    return true;
}
