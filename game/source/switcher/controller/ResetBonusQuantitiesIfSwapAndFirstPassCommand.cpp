#include "switcher/controller/ResetBonusQuantitiesIfSwapAndFirstPassCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/IPassModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ResetBonusQuantitiesIfSwapAndFirstPassCommand::ResetBonusQuantitiesIfSwapAndFirstPassCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , passModel(locator.Resolve<IPassModel>())
    , heroModeModel(locator.Resolve<IHeroModeModel>())
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
{
}

void ResetBonusQuantitiesIfSwapAndFirstPassCommand::Execute()
{
    if (passModel == nullptr || board == nullptr)
        return;
    if (passModel->GetCurrentPlayerMoveType() != GenericSwitcher::PlayerMoveEvent::SWAP || !passModel->IsFirstPass())
        return;
    if (heroModeModel != nullptr && heroModeModel->IsInHeroMode())
        return;
    // The level keeps the list as pieces come and go, in the board objects' order; making the
    // facets of every piece anew on each move cost more than the reset itself.
    const CVector<SP<BonusAccumulatorFacet>>& accumulators =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<BonusAccumulatorFacet>();
    for (const SP<BonusAccumulatorFacet>& accumulator : accumulators)
        accumulator->GetBonusQuantityComponent()->ClearBonusQuantity();
    // Made only for a listener: the event copies the list.
    if (dispatcher != nullptr && dispatcher->HasEventListener(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED))
        dispatcher->DispatchEvent(
            BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, accumulators));
}
