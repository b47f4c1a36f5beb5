#include "switcher/controller/ResetBonusQuantitiesIfSwapAndFirstPassCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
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
    const CVector<SP<BonusAccumulatorFacet>> accumulators =
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<GenericSwitcher::BoardObjectFacet, BonusAccumulatorFacet>(
            board->GetBoardObjects());
    for (const SP<BonusAccumulatorFacet>& accumulator : accumulators)
        accumulator->GetBonusQuantityComponent()->ClearBonusQuantity();
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(
            BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, accumulators));
}
