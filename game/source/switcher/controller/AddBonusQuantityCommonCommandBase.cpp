/*
 * Raises the bonus quantity of crops that share a cell with a bonus quantity modifier, then
 * announces the raised crops in one event. A derived command decides when this happens and calls
 * ApplyBonusAndDispatchEventIfBonusQuantityModifiersExist, which walks the modifiers, the objects
 * on each modifier's cell and the accumulators among those. The member raised collects the changed
 * crops on the way and becomes the content of the event.
 */
#include "switcher/controller/AddBonusQuantityCommonCommandBase.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/board/VisitBoardObjectsAt.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

AddBonusQuantityCommonCommandBase::AddBonusQuantityCommonCommandBase(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
{
    // The helper is built from both objects, so it stays empty unless both were resolved.
    if (board != nullptr && level != nullptr)
        helper.emplace(*board, *level);
}

AddBonusQuantityCommonCommandBase::~AddBonusQuantityCommonCommandBase() {}

void AddBonusQuantityCommonCommandBase::ApplyBonusAndDispatchEventIfBonusQuantityModifiersExist()
{
    // This covers board too: a helper with a value proves that board is not null, so it can be
    // dereferenced below.
    if (!helper.has_value())
        return;
    // The level's kept list, in the board objects' order: raising crops adds and removes nothing.
    const CVector<SP<BonusQuantityModifierFacet>>& modifiers =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<BonusQuantityModifierFacet>();
    // Without modifiers no event is sent. With modifiers a listener gets the event even if no crop
    // was raised, and its list is then empty.
    if (modifiers.GetSize() == 0)
        return;
    AddBonusQuantity(modifiers);
    // Made only for a listener: the event copies the list.
    if (dispatcher != nullptr && dispatcher->HasEventListener(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED))
        dispatcher->DispatchEvent(
            BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, raised));
}

void AddBonusQuantityCommonCommandBase::AddBonusQuantity(const CVector<SP<BonusQuantityModifierFacet>>& modifiers)
{
    // Each modifier counts by itself: two on one cell offer the same crop twice, and if the helper
    // agrees both times it gains twice MODIFIER_BONUS and stands twice in raised.
    for (const SP<BonusQuantityModifierFacet>& modifier : modifiers)
    {
        const GenericSwitcher::TileCoordinates cell = modifier->GetTileCoordinates();
        // Raising a crop moves nothing and reads no other crop, so the cell is walked as it stands.
        GenericSwitcher::VisitBoardObjectsAt(
            *board, cell.GetColumn(), cell.GetRow(),
            [this](const SP<BoardObjectFacet>& object)
            {
                const SP<BonusAccumulatorFacet> accumulator =
                    FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(object);
                // Objects on the cell that have no accumulator give null and are passed over.
                if (!accumulator.IsNull())
                    AddBonusQuantityToBonusAccumulator(accumulator);
            });
    }
}

void AddBonusQuantityCommonCommandBase::AddBonusQuantityToBonusAccumulator(const SP<BonusAccumulatorFacet>& accumulator)
{
    // The helper may turn a crop down; it is then neither raised nor listed, so the event names
    // only crops that were changed.
    if (!helper->ShouldIncreaseBonusQuantityFromBonusQuantityModifier(*accumulator))
        return;
    accumulator->GetBonusQuantityComponent()->IncreaseBonusQuantity(MODIFIER_BONUS);
    raised.PushBack(accumulator);
}
