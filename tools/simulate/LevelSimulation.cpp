#include "LevelSimulation.h"

#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/ISeedSource.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/ReplaySeedSource.h"
#include "robotlegs/Context.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/service/EntityDescriptionLoaderService.h"

namespace
{
const float FRAME_SECONDS = 1.0f / 60.0f;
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
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterSingleton<GenericSwitcher::EntityDescriptionsModel, GenericSwitcher::EntityDescriptionsModel>();
    locator.RegisterSingleton<EntityDescriptionLoaderService, EntityDescriptionLoaderService>();
    locator.Resolve<EntityDescriptionLoaderService>()->Load();
    communicator = SP<GrellSwitcherCommunicator>(new GrellSwitcherCommunicator(locator));
}

LevelSimulation::~LevelSimulation() { communicator->StopListening(); }

SLevelSimulationResult LevelSimulation::Play(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                                             unsigned int maxFrames)
{
    SRun run;
    if (!level)
        return run.result;
    run.result.levelId = level->GetId();
    run.result.movesAllowed = level->GetNumberOfTurns();

    GrellSwitcherContextServiceLocatorParameters shell;
    shell.entityDescriptionsModel = locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
    shell.entityDescriptionLoaderService = locator.Resolve<EntityDescriptionLoaderService>();
    SP<GrellSwitcherStartupParameters> parameters(
        new GrellSwitcherStartupParameters(level, SP<GrellSwitcherToplistDTO>(), shell, nullptr));
    SP<GrellSwitcherModule> module(new GrellSwitcherModule(parameters));
    Robotlegs::Context& context = *module->GetContext();
    Robotlegs::ServiceLocator& levelLocator = context.GetLocator();
    Flash::IEventDispatcher& levelDispatcher = *context.GetEventDispatcher();
    GenericSwitcher::ReplaySeedSource seedSource(seed);
    levelLocator.RegisterUnmanagedSingleton<GenericSwitcher::ISeedSource, GenericSwitcher::ReplaySeedSource>(
        &seedSource);
    CMtRandom agent(seed ^ AGENT_SEED_SALT);

    const unsigned long ended[] = {
        dispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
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
        dispatcher.AddEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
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

    communicator->ListenTo(module->GetCommunication());
    context.Startup();

    CTimer timer;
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
                levelLocator.Resolve<GenericSwitcher::PossibleSwapsModel>();
            const int count = possibleSwaps != nullptr ? possibleSwaps->GetPossibleSwaps().GetSize() : 0;
            if (count > 0)
            {
                // Copies: the first tap may change the board's selection and with it the list.
                const SP<GenericSwitcher::PossibleSwap> swap =
                    possibleSwaps->GetPossibleSwaps()[agent.GetNextInt(count)];
                levelDispatcher.DispatchEvent(GenericSwitcher::SwappableClickedEvent(
                    GenericSwitcher::SwappableClickedEvent::CLICKED, swap->GetSwappable()));
                levelDispatcher.DispatchEvent(GenericSwitcher::SwappableClickedEvent(
                    GenericSwitcher::SwappableClickedEvent::CLICKED, swap->GetNeighbour()));
            }
        }
        timer.Advance(FRAME_SECONDS);
        context.Update(timer);
    }

    IHeroModeModel* heroMode = levelLocator.Resolve<IHeroModeModel>();
    run.result.heroMode = heroMode != nullptr && heroMode->IsInHeroMode();
    communicator->StopListening();
    dispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, ended[0]);
    dispatcher.RemoveEventListener(GenericSwitcher::SwitcherEvent::LEVEL_FAILED, ended[1]);
    module = SP<GrellSwitcherModule>();
    return run.result;
}
