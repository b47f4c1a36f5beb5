/*
 * Reports the end of a game round to the Derar service. The switcher event supplies level, score,
 * stars and result; GetEndReason turns the result into a numeric reason, and the levels model
 * tells whether it was a boss level.
 */
#include "shell/controller/NotifyDerarGameEndedCommand.h"

#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/IDerarService.h"
#include "switcher/model/GrellGameModeEnum.h"

NotifyDerarGameEndedCommand::NotifyDerarGameEndedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
    , event(static_cast<const GenericSwitcher::SwitcherEvent&>(event))
{
}

// Compares addresses, not contents, so a result must be one of the shared GameResultEnum objects.
// A result that matches none of them gives 6.
Vedozorari::GameEndReason NotifyDerarGameEndedCommand::GetEndReason(const SP<GenericSwitcher::GameResultEnum>& result)
{
    using GenericSwitcher::GameResultEnum;
    const GameResultEnum* value = result.Get();
    if (value == GameResultEnum::FINISHED_SUCCESS.Get())
        return 0;
    if (value == GameResultEnum::FINISHED_FAILURE_REASON_QUIT.Get())
        return 1;
    if (value == GameResultEnum::FINISHED_FAILURE_REASON_LOW_SCORE.Get() ||
        value == GameResultEnum::FINISHED_FAILURE_REASON_NOT_ENOUGH_STARS.Get())
        return 5;
    if (value == GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS.Get())
        return 6000;
    if (value == GameResultEnum::FINISHED_FAILURE_REASON_BOARD_CREATION_FAILED.Get())
        return 6001;
    if (value == GameResultEnum::FINISHED_FAILURE_REASON_SHUFFLE_FAILED.Get())
        return 6002;
    return 6;
}

void NotifyDerarGameEndedCommand::Execute()
{
    if (derar == nullptr)
        return;
    const SP<Level> level = levels != nullptr ? levels->GetLevelById(event.levelId) : SP<Level>();
    // An unknown level or one without a game mode is reported as not being a boss level.
    const bool isBoss = level && level->GetGameMode() != nullptr &&
                        level->GetGameMode()->GetId() == GrellGameModeEnum::GRELL_BOSS.GetId();
    // Winning is decided by the event type, separately from the end reason. A lost round with
    // score 1200 and one star is sent with 0 and 0.
    const bool won = event.GetType() == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED;
    derar->EndGameRound(event.levelId, won ? event.score : 0, won ? event.numberOfStars : 0, GetEndReason(event.result),
                        isBoss);
}
