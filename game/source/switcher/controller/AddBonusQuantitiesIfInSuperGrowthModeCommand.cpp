#include "switcher/controller/AddBonusQuantitiesIfInSuperGrowthModeCommand.h"

#include "core/containers/CStaticVector.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/BonusAccumulatorsUpdatedForSuperGrowthEvent.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::PlayerMoveEvent;

AddBonusQuantitiesIfInSuperGrowthModeCommand::AddBonusQuantitiesIfInSuperGrowthModeCommand(
    Robotlegs::ServiceLocator& locator, const AllPassesDoneEvent&)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , heroModeModel(locator.Resolve<IHeroModeModel>())
    , gameRules(locator.Resolve<GenericSwitcher::IGameRules>())
    , randomNumbers(locator.Resolve<GenericSwitcher::RandomNumbersModel>())
    , playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
{
    GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
    if (board != nullptr && level != nullptr)
        helper.emplace(*board, *level);
}

AddBonusQuantitiesIfInSuperGrowthModeCommand::~AddBonusQuantitiesIfInSuperGrowthModeCommand() {}

void AddBonusQuantitiesIfInSuperGrowthModeCommand::Execute()
{
    if (heroModeModel == nullptr || gameRules == nullptr || playerMovesModel == nullptr || randomNumbers == nullptr ||
        !helper.has_value())
        return;
    const int moveType = playerMovesModel->GetCurrentMoveType();
    if (moveType == PlayerMoveEvent::REFUSED_SWAP)
        return;
    if (moveType == PlayerMoveEvent::BOOSTER && heroModeModel->HasHeroBonusEverBeenGiven())
        return;
    if (!heroModeModel->IsInHeroMode() || !gameRules->IsMoveAvailable())
        return;
    AddBonusQuantities();
    heroModeModel->SetHeroModeBonusGiven();
}

void AddBonusQuantitiesIfInSuperGrowthModeCommand::AddBonusQuantities()
{
    // The level keeps the crops' facets as pieces come and go, in the board objects' order, so
    // the draws pick the same crops as from facets made anew for every board object. The list
    // stays as it is until the crops grow; the draws take places in it out of a row of numbers.
    const CVector<SP<BonusAccumulatorFacet>>& crops =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<BonusAccumulatorFacet>();
    // On the stack for a board's worth of crops.
    CStaticVector<int, 128> candidates;
    candidates.Reserve(crops.GetSize());
    for (int i = 0; i < crops.GetSize(); ++i)
        candidates.PushBack(i);
    CStaticVector<SP<BonusAccumulatorFacet>, MAX_CROPS_RAISED> chosen;
    while (chosen.GetSize() < MAX_CROPS_RAISED && candidates.GetSize() > 0)
    {
        const unsigned int index = randomNumbers->NextInt(static_cast<unsigned int>(candidates.GetSize()));
        const SP<BonusAccumulatorFacet>& candidate = crops[candidates[static_cast<int>(index)]];
        candidates.RemoveElement(static_cast<int>(index));
        if (helper->ShouldIncreaseBonusQuantity(*candidate))
            chosen.PushBack(candidate);
    }
    for (const SP<BonusAccumulatorFacet>& accumulator : chosen)
        accumulator->GetBonusQuantityComponent()->IncreaseBonusQuantity(1);
    // Made only for a listener: the event copies the list.
    if (dispatcher != nullptr &&
        dispatcher->HasEventListener(BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED))
        dispatcher->DispatchEvent(BonusAccumulatorsUpdatedForSuperGrowthEvent(
            BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED, chosen));
}
