#include "switcher/model/effect/AddBonusQuantityToOutlineMatchEffect.h"

#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

AddBonusQuantityToOutlineMatchEffect::AddBonusQuantityToOutlineMatchEffect(Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityBaseEffect(locator)
{
}

void AddBonusQuantityToOutlineMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    CVector<SP<BonusAccumulatorFacet>> raised = GetOutlineBonusAccumulators(match);
    RaiseEachKeepingRaised(raised, 1);
    // A level without a screen may have no listener; the event copies the list, so it is made
    // only for one.
    if (dispatcher != nullptr && dispatcher->HasEventListener(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED))
        dispatcher->DispatchEvent(
            BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, raised));
}

CVector<SP<BonusAccumulatorFacet>>
AddBonusQuantityToOutlineMatchEffect::GetOutlineBonusAccumulators(const GenericSwitcher::Match& match) const
{
    CVector<SP<BonusAccumulatorFacet>> outline;
    if (board == nullptr)
        return outline;
    const unsigned int columns = board->GetNumberOfColumns();
    const unsigned int rows = board->GetNumberOfRows();
    const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables = match.GetMatchables();
    for (const SP<GenericSwitcher::MatchableFacet>& matchable : matchables)
    {
        const GenericSwitcher::TileCoordinates cell = matchable->GetTileCoordinates();
        const unsigned int column = cell.GetColumn();
        const unsigned int row = cell.GetRow();
        if (column > 0)
            PushBonusAccumulators(column - 1, row, matchables, outline);
        if (column + 1 < columns)
            PushBonusAccumulators(column + 1, row, matchables, outline);
        if (row > 0)
            PushBonusAccumulators(column, row - 1, matchables, outline);
        if (row + 1 < rows)
            PushBonusAccumulators(column, row + 1, matchables, outline);
    }
    return outline;
}

void AddBonusQuantityToOutlineMatchEffect::PushBonusAccumulators(
    unsigned int column, unsigned int row, const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
    CVector<SP<BonusAccumulatorFacet>>& outline) const
{
    GenericSwitcher::FacetManager& manager = board->GetFacetManager();
    // The cell's objects read where they are filed, in the same order, without a list of them;
    // a crop's facet is the one the manager already holds for it, so a match makes none.
    const GenericSwitcher::BoardCellIndex& index = manager.GetCellIndex();
    if (index.IsReliable())
    {
        const CVector<SP<BonusAccumulatorFacet>>* filed = manager.FindFacetList<BonusAccumulatorFacet>();
        for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        {
            const SP<GenericSwitcher::BoardObjectFacet>& object = index.GetEntry(entry).boardObject;
            if (object.IsNull() || !ShouldBeAddedToOutLineItems(object->GetOwnEntity(), matchables, outline) ||
                !BonusAccumulatorFacet::EntityConformsToFacet(object->GetEntity()))
                continue;
            outline.PushBack(FiledOrNewAccumulator(filed, object->GetEntity()));
        }
        return;
    }
    for (const SP<GenericSwitcher::BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(column, row))
    {
        const SP<BonusAccumulatorFacet> accumulator =
            GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet,
                                                                  BonusAccumulatorFacet>(object);
        if (!accumulator.IsNull() && ShouldBeAddedToOutLineItems(accumulator->GetOwnEntity(), matchables, outline))
            outline.PushBack(accumulator);
    }
}

SP<BonusAccumulatorFacet>
AddBonusQuantityToOutlineMatchEffect::FiledOrNewAccumulator(const CVector<SP<BonusAccumulatorFacet>>* filed,
                                                            const SP<GenericSwitcher::Entity>& entity)
{
    if (filed != nullptr)
    {
        for (const SP<BonusAccumulatorFacet>& accumulator : *filed)
        {
            if (accumulator->GetOwnEntity() == entity.Get())
                return accumulator;
        }
    }
    return GenericSwitcher::FacetUtils::CreateFacet<BonusAccumulatorFacet>(entity);
}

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
