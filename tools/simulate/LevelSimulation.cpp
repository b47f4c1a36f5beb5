#include "LevelSimulation.h"

#include "core/math/CMtRandom.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/IHeroModeModel.h"

namespace
{
// The agent's taps follow a generator of their own, apart from the level's.
const unsigned int AGENT_SEED_SALT = 0x9e3779b9u;

// What one run hears, from the level and from the shell's side.
struct SRun
{
    SLevelSimulationResult result;
    bool goalSwipePending = false;
    bool turnReady = false;
    bool declineExtraMoves = false;
    unsigned int matchesThisMove = 0;
};
} // namespace

LevelSimulation::LevelSimulation()
{
    // Whole games are played; only their ends are read, from the shell's dispatcher.
    host.SetRecording(false);
}

SLevelSimulationResult LevelSimulation::Play(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                                             unsigned int maxFrames)
{
    SRun run;
    if (!level)
        return run.result;
    run.result.levelId = level->GetId();
    run.result.movesAllowed = level->GetNumberOfTurns();

    host.Build(level, seed);
    Flash::IEventDispatcher& levelDispatcher = host.LevelDispatcher();
    CMtRandom agent(seed ^ AGENT_SEED_SALT);

    Flash::EventDispatcher& shellDispatcher = host.ShellDispatcher();
    const unsigned long ended[] = {
        shellDispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                         [&run](const Flash::Event& event)
                                         {
                                             const GenericSwitcher::SwitcherEvent& end =
                                                 static_cast<const GenericSwitcher::SwitcherEvent&>(event);
                                             run.result.ended = true;
                                             run.result.completed = true;
                                             run.result.score = end.score;
                                             run.result.stars = end.numberOfStars;
                                             run.result.result = end.result ? end.result->GetName() : std::string();
                                         }),
        shellDispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                         [&run](const Flash::Event& event)
                                         {
                                             const GenericSwitcher::SwitcherEvent& end =
                                                 static_cast<const GenericSwitcher::SwitcherEvent&>(event);
                                             run.result.ended = true;
                                             run.result.score = end.score;
                                             run.result.stars = end.numberOfStars;
                                             run.result.result = end.result ? end.result->GetName() : std::string();
                                         }),
    };
    // Listeners on the level's dispatcher go with the module.
    levelDispatcher.AddEventListener(GenericSwitcher::GameEvent::GAME_STARTED,
                                     [&run](const Flash::Event&) { run.goalSwipePending = true; });
    levelDispatcher.AddEventListener(GenericSwitcher::GameTurnEvent::NEW_TURN,
                                     [&run](const Flash::Event&) { run.turnReady = true; });
    levelDispatcher.AddEventListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE,
                                     [&run](const Flash::Event&) { run.declineExtraMoves = true; });
    levelDispatcher.AddEventListener(GenericSwitcher::PlayerMoveEvent::STARTED,
                                     [&run](const Flash::Event& event)
                                     {
                                         run.matchesThisMove = 0;
                                         if (static_cast<const GenericSwitcher::PlayerMoveEvent&>(event).moveType ==
                                             GenericSwitcher::PlayerMoveEvent::SWAP)
                                             ++run.result.movesUsed;
                                     });
    levelDispatcher.AddEventListener(GenericSwitcher::MatchedEvent::MATCHED,
                                     [&run](const Flash::Event&)
                                     {
                                         if (++run.matchesThisMove > 1)
                                             ++run.result.cascades;
                                     });

    host.Startup();

    for (; run.result.frames < maxFrames && !run.result.ended; ++run.result.frames)
    {
        if (run.goalSwipePending)
        {
            run.goalSwipePending = false;
            levelDispatcher.DispatchEvent(GoalSwipeFinishedEvent(GoalSwipeFinishedEvent::FINISHED));
        }
        if (run.declineExtraMoves)
        {
            run.declineExtraMoves = false;
            levelDispatcher.DispatchEvent(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
            continue;
        }
        if (run.turnReady)
        {
            run.turnReady = false;
            GenericSwitcher::PossibleSwapsModel* possibleSwaps =
                host.LevelLocator().Resolve<GenericSwitcher::PossibleSwapsModel>();
            const int count = possibleSwaps != nullptr ? possibleSwaps->GetPossibleSwaps().GetSize() : 0;
            if (count > 0)
                host.Swap(possibleSwaps->GetPossibleSwaps()[agent.GetNextInt(count)]);
        }
        host.Frame();
    }

    IHeroModeModel* heroMode = host.LevelLocator().Resolve<IHeroModeModel>();
    run.result.heroMode = heroMode != nullptr && heroMode->IsInHeroMode();
    shellDispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, ended[0]);
    shellDispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED, ended[1]);
    host.Stop();
    return run.result;
}
