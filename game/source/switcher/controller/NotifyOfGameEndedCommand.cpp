#include "switcher/controller/NotifyOfGameEndedCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameFailureResults.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/LevelFlowModel.h"
#include "switcher/model/rule/GrellBossGameRules.h"

NotifyOfGameEndedCommand::NotifyOfGameEndedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , gameRules(locator.Resolve<GenericSwitcher::IGameRules>())
    , failureResults(locator.Resolve<GenericSwitcher::IGameFailureResults>())
    , growthRateModel(locator.Resolve<GrowthRateModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , playerMovesModel(locator.Resolve<GenericSwitcher::PlayerMovesModel>())
    , communication(locator.Resolve<GrellSwitcherCommunication>())
    , levelFlow(locator.Resolve<LevelFlowModel>())
{
}

void NotifyOfGameEndedCommand::Execute()
{
    if (gameRules == nullptr || growthRateModel == nullptr || level == nullptr || communication == nullptr)
    {
        CLog::Error("The end of a level cannot be reported: the level's rules or its communication are missing");
        return;
    }
    // A board failure ends the game inside a move whose own end may end it again; the shell
    // records one result per level.
    if (levelFlow != nullptr)
    {
        if (levelFlow->IsEndReported())
            return;
        levelFlow->SetEndReported();
    }
    unsigned int score = growthRateModel->GetGrowthRate();
    if (dynamic_cast<GrellBossGameRules*>(gameRules) != nullptr && playerMovesModel != nullptr &&
        playerMovesModel->GetNumberOfMovesLeft() > 0)
        score += BOSS_VALUE_PER_MOVE_LEFT * static_cast<unsigned int>(playerMovesModel->GetNumberOfMovesLeft());
    const unsigned int stars = growthRateModel->GetNumberOfStars();

    const CVector<SP<GenericSwitcher::GameResultEnum>> failures = failureResults != nullptr
                                                                      ? failureResults->GetGameFailureResults()
                                                                      : CVector<SP<GenericSwitcher::GameResultEnum>>();
    const CVector<SP<GenericSwitcher::GameResultEnum>> results = gameRules->GetGameResults();
    if (failures.GetSize() == 0 && results.GetSize() == 1 &&
        results[0] == GenericSwitcher::GameResultEnum::FINISHED_SUCCESS)
    {
        communication->DispatchEvent(GenericSwitcher::SwitcherEvent(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                                                    level->GetId(), score, stars, results[0]));
        return;
    }
    SP<GenericSwitcher::GameResultEnum> result;
    if (failures.GetSize() > 0)
        result = failures[0];
    else if (results.GetSize() > 0)
        result = results[0];
    communication->DispatchEvent(GenericSwitcher::SwitcherEvent(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                                                level->GetId(), score, stars, result));
}
