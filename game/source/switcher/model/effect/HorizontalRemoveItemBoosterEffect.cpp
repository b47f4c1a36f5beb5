/*
 * Clears one row of the board for a booster and raises the crops in the rows directly above and
 * below. Apply passes each piece in the row that the booster affects to AffectObject, which sorts
 * it into the member lists by what happened to it. Pieces whose health ran out are held in dead
 * and removed after the sweep, before RaiseRow runs. The booster's own event then carries the
 * lists, followed by the general collected and removed events for the dead pieces.
 */
#include "switcher/model/effect/HorizontalRemoveItemBoosterEffect.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/StealHelper.h"
#include "switcher/util/UpdateItemTargetProgressHelper.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

namespace
{
const unsigned int LOCK = 502;
} // namespace

HorizontalRemoveItemBoosterEffect::HorizontalRemoveItemBoosterEffect(Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityBaseEffect(locator)
    , numberOfColumns(board != nullptr ? board->GetNumberOfColumns() : 0)
    , locator(locator)
    , itemTargetProgress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , creator(locator, "HorizontalRemoveItemBoosterEffect")
{
    // A registered numberOfColumns value takes precedence over the board's own width, which was
    // set in the initialiser list and stays as the fallback.
    const unsigned int* columns = locator.ResolveValue<unsigned int>("numberOfColumns");
    if (columns != nullptr)
        numberOfColumns = *columns;
}

// Accepts any tile; whether the row lies on the board is tested in Apply.
bool HorizontalRemoveItemBoosterEffect::IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates&,
                                                                       unsigned int) const
{
    return true;
}

void HorizontalRemoveItemBoosterEffect::Apply(unsigned int boosterId)
{
    if (!selectedTile.has_value() || board == nullptr || dispatcher == nullptr)
        return;
    const unsigned int row = selectedTile->GetRow();
    // Row is unsigned, so this one comparison covers the whole range: on a board of 9 rows, 0 to 8
    // pass and 9 is refused.
    if (row >= board->GetNumberOfRows())
    {
        CLog::Warning("HorizontalRemoveItemBoosterEffect: row %u is off the board; nothing happens", row);
        return;
    }
    for (unsigned int column = 0; column < numberOfColumns; ++column)
    {
        for (const SP<BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(column, row))
        {
            const SP<GenericSwitcher::AffectedByBoosterFacet> affected =
                FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::AffectedByBoosterFacet>(object);
            if (affected.IsNull() || !affected->isAffectedByBooster(boosterId))
                continue;
            // A lock piece is let through even if it counts as locked itself; other pieces are hit
            // only while they are not locked.
            if (object->GetTypeId() == LOCK || !board->IsBoardObjectLocked(object))
                AffectObject(object);
        }
    }
    // Destroyed pieces leave the board only now, since AffectObject merely lists them.
    for (const SP<BoardObjectFacet>& object : dead)
        board->RemoveBoardObject(object);
    // The row is unsigned, so without this test row 0 would wrap round to a huge number. For row 0
    // only row 1 is raised; for the last row, only the one before it.
    if (row > 0)
        RaiseRow(row - 1);
    if (row + 1 < board->GetNumberOfRows())
        RaiseRow(row + 1);
    dispatcher->DispatchEvent(HorizontalRemoveItemBoosterEffectEvent(static_cast<int>(row), collected, removed, raised,
                                                                     knockedOut, damaged, created, crafted));
    // The general events below cover only destroyed pieces. Those that AffectObject removed
    // directly had their target progress updated there.
    if (dead.GetSize() == 0)
        return;
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsCollectedEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED, dead));
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsRemovedEvent(GenericSwitcher::BoardObjectsRemovedEvent::REMOVED, dead));
}

// Tries the facets in a fixed order: steal, craftable, destructible, then plain removal. The first
// one found decides the outcome, so a piece that is both craftable and destructible is cracked and
// loses no health.
void HorizontalRemoveItemBoosterEffect::AffectObject(const SP<BoardObjectFacet>& object)
{
    const SP<StealFacet> steal = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(object);
    if (!steal.IsNull())
    {
        // Listed only if the knock-out took effect; in either case the piece gets no further
        // treatment.
        if (StealHelper::KnockOut(*steal))
            knockedOut.PushBack(steal);
        return;
    }
    const SP<CraftableFacet> craftable = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, CraftableFacet>(object);
    if (!craftable.IsNull())
    {
        const SP<BoardObjectFacet> made = creator.Crack(*board, itemTargetProgress, object, *craftable);
        // No product means that nothing is recorded for this piece.
        if (made.IsNull())
            return;
        // The cracked piece is entered in both removed and crafted, and its product in created, so
        // crafted and created stay in step.
        removed.PushBack(object);
        crafted.PushBack(object);
        created.PushBack(made);
        return;
    }
    const SP<GenericSwitcher::DestructibleFacet> destructible =
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::DestructibleFacet>(object);
    if (!destructible.IsNull())
    {
        destructible->DecreaseCurrentHealth();
        // Every hit is listed here, including the one that kills, so a destroyed piece is in both
        // damaged and dead.
        damaged.PushBack(destructible);
        if (destructible->IsDead())
            dead.PushBack(object);
        return;
    }
    if (level != nullptr && itemTargetProgress != nullptr)
        UpdateItemTargetProgressHelper(*level, *itemTargetProgress).IncreaseProgressWithBoardObject(object);
    // The two lists exclude each other: a piece the level has as an item target counts as
    // collected, any other as removed.
    if (level != nullptr && level->HasItemTargetWithTypeId(object->GetTypeId()))
        collected.PushBack(object);
    else
        removed.PushBack(object);
    board->RemoveBoardObject(object);
}

// Gathers every bonus accumulator in the row first and hands them to the inherited RaiseEach in
// one call, with the value 1. What it returns is appended to raised, so the rows on both sides end
// up in one list.
void HorizontalRemoveItemBoosterEffect::RaiseRow(unsigned int row)
{
    CVector<SP<BonusAccumulatorFacet>> crops;
    for (unsigned int column = 0; column < numberOfColumns; ++column)
    {
        for (const SP<BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(column, row))
        {
            const SP<BonusAccumulatorFacet> crop =
                FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(object);
            if (!crop.IsNull())
                crops.PushBack(crop);
        }
    }
    for (const SP<BonusAccumulatorFacet>& crop : RaiseEach(crops, 1))
        raised.PushBack(crop);
}
