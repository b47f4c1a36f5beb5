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
    const SLevelValue value = GetLevelValue(*gameRules, *growthRateModel, playerMovesModel, *level);
    const CVector<SP<GenericSwitcher::GameResultEnum>> failures = failureResults != nullptr
                                                                      ? failureResults->GetGameFailureResults()
                                                                      : CVector<SP<GenericSwitcher::GameResultEnum>>();
    const SP<GenericSwitcher::GameResultEnum> result = GetLevelResult(*gameRules, failures);
    const bool won = result == GenericSwitcher::GameResultEnum::FINISHED_SUCCESS;
    communication->DispatchEvent(GenericSwitcher::SwitcherEvent(won ? GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED
                                                                    : GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                                                level->GetId(), value.score, value.stars, result));
}

NotifyOfGameEndedCommand::SLevelValue
NotifyOfGameEndedCommand::GetLevelValue(const GenericSwitcher::IGameRules& rules, const GrowthRateModel& growthRate,
                                        const GenericSwitcher::PlayerMovesModel* moves,
                                        const GenericSwitcher::ISwitcherLevel& level)
{
    SLevelValue value;
    value.score = growthRate.GetGrowthRate();
    const int movesLeft = moves != nullptr ? moves->GetNumberOfMovesLeft() : 0;
    if (dynamic_cast<const GrellBossGameRules*>(&rules) != nullptr && movesLeft > 0)
        value.score += BOSS_VALUE_PER_MOVE_LEFT * static_cast<unsigned int>(movesLeft);
    // The stars of the score itself: a boss beaten with moves to spare earns the stars its
    // value reaches, as the saved progress counts them from the score.
    value.stars = GrowthRateModel::CalculateNumberOfStars(value.score, level.GetScoreTargets());
    return value;
}

SP<GenericSwitcher::GameResultEnum>
NotifyOfGameEndedCommand::GetLevelResult(const GenericSwitcher::IGameRules& rules,
                                         const CVector<SP<GenericSwitcher::GameResultEnum>>& failures)
{
    const bool requirementsMet = rules.HasMetAllRequirementsForLevel();
    for (const SP<GenericSwitcher::GameResultEnum>& failure : failures)
    {
        // Leaving a level whose targets are all met, as in hero mode, ends it won, as a failed
        // shuffle then does.
        const bool endsMovesOnly = failure == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED ||
                                   failure == GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_QUIT;
        if (!requirementsMet || !endsMovesOnly)
            return failure;
    }
    const CVector<SP<GenericSwitcher::GameResultEnum>> results = rules.GetGameResults();
    if (results.GetSize() == 1 && results[0] == GenericSwitcher::GameResultEnum::FINISHED_SUCCESS)
        return results[0];
    // Whatever else the rules hold, the level is not won; their first reason is its result.
    return results.GetSize() > 0 ? results[0] : SP<GenericSwitcher::GameResultEnum>();
}
