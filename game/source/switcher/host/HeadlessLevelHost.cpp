/*
 * Hosts a level module outside the game's shell and plays it frame by frame. The constructor sets
 * up a shell-side locator and communicator; Build makes the module with a given seed, Startup
 * starts its context, Tap and Swap feed in moves, Frame and RunUntil move time on, and Stop lets
 * the module go. Events that reach the host's dispatcher are copied into shellEvents, which the
 * counting and listing methods read. Whatever reaches into the level needs a Build before it and
 * no Stop in between.
 */
#include "switcher/host/HeadlessLevelHost.h"

#include "boss/view/BossEvent.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/ISeedSource.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/Context.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ScreenTouchEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/ToplistInvalidateCacheEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shared/event/UpdateToplistEvent.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/event/NotEnoughLivesEvent.h"
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/service/EntityDescriptionLoaderService.h"
#include "wexmoorcommon/flash/TimerManager.h"

namespace
{
// A fixed step keeps runs independent of the real clock: 60 calls of Frame make about one second
// of level time.
const float FRAME_SECONDS = 1.0f / 60.0f;
} // namespace

HeadlessLevelHost::HeadlessLevelHost()
{
    // Unmanaged, because the dispatcher is a member of the host and the locator is only given its
    // address.
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    locator.RegisterSingleton<GenericSwitcher::EntityDescriptionsModel, GenericSwitcher::EntityDescriptionsModel>();
    locator.RegisterSingleton<OnScreen, OnScreen>();
    locator.RegisterSingleton<EntityDescriptionLoaderService, EntityDescriptionLoaderService>();
    // The load has to come before the next line, which fills entityNames from the descriptions
    // model.
    locator.Resolve<EntityDescriptionLoaderService>()->Load();
    entityNames.AddEntityDescriptions(*locator.Resolve<GenericSwitcher::EntityDescriptionsModel>());
    boosterNames.ReadBundleFile("res/boosters.json");
    communicator = SP<GrellSwitcherCommunicator>(new GrellSwitcherCommunicator(locator));
    SetRecording(true);
}

HeadlessLevelHost::~HeadlessLevelHost() { Stop(); }

// Between the two steps the module and its locator exist but the context has not started, so
// services can still be registered for the level; Build does this with the seed source.
void HeadlessLevelHost::Start(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                              const CVector<unsigned int>& instantBoosters)
{
    Build(level, seed, instantBoosters);
    Startup();
}

void HeadlessLevelHost::Build(const SP<GrellSwitcherLevelDTO>& level, unsigned int seed,
                              const CVector<unsigned int>& instantBoosters)
{
    // The communicator lets go of the previous level before its module is replaced further down.
    communicator->StopListening();
    GrellSwitcherContextServiceLocatorParameters shell;
    // The descriptions loaded in the constructor are handed on by pointer, so the levels built by
    // one host share them.
    shell.entityDescriptionsModel = locator.Resolve<GenericSwitcher::EntityDescriptionsModel>();
    shell.entityDescriptionLoaderService = locator.Resolve<EntityDescriptionLoaderService>();
    shell.numberOfAttempts = numberOfAttempts;
    shell.boosterIdToNameMapping = &boosterNames;
    shell.entityIdToNameMapping = &entityNames;
    shell.coreSystems = screenSystems;
    shell.assetManager = screenAssets;
    shell.modalViewCoordinator = &modalViewCoordinator;
    shell.onScreen = locator.Resolve<OnScreen>();
    // The shell's lessons, when a test gives the shell some.
    shell.tutorialModel = locator.Resolve<TutorialModel>();
    parameters = SP<GrellSwitcherStartupParameters>(
        new GrellSwitcherStartupParameters(level, SP<GrellSwitcherToplistDTO>(), shell, nullptr));
    // Written through the reference the getter returns, and before the module is made from the
    // parameters.
    parameters->GetBoostersToUseInstantly() = instantBoosters;
    module = SP<GrellSwitcherModule>(new GrellSwitcherModule(parameters));
    // Each level built is a screen of its own, shown as the shell's switch shows it: its panels
    // hold by its number.
    module->GetScreenLife()->ShowOn(shell.onScreen);
    // The old source is destroyed here, which is why the old module is replaced first: its locator
    // was given the address of that source.
    seedSource.emplace(seed);
    LevelLocator().RegisterUnmanagedSingleton<GenericSwitcher::ISeedSource, GenericSwitcher::ReplaySeedSource>(
        &*seedSource);
    // Time and recorded events begin anew with each level, so the counts never mix two levels.
    // Events recorded while the module was being made are dropped as well.
    timer = CTimer();
    shellEvents.clear();
}

void HeadlessLevelHost::Startup()
{
    // Listening starts before the context does, so that events sent during startup are not missed.
    communicator->ListenTo(module->GetCommunication());
    module->GetContext()->Startup();
}

void HeadlessLevelHost::Stop()
{
    // The order matters: the communicator lets go while the module still exists, and the seed
    // source goes last because the level's locator holds its address. The recorded events stay and
    // can be read after Stop, until the next Build.
    communicator->StopListening();
    module = SP<GrellSwitcherModule>();
    seedSource.reset();
}

void HeadlessLevelHost::SetRecording(bool record)
{
    // A filled listener list means that recording is on. Asking for the present state changes
    // nothing; without this check a second call with true would record each event twice.
    if (record == !recordListeners.empty())
        return;
    const std::vector<const CStringId*>& types = ShellTypes();
    for (size_t i = 0; i < types.size(); ++i)
    {
        // Listeners are stored in the order of the type list, so the listener at index i belongs
        // to the type at index i when it is removed.
        if (record)
            recordListeners.push_back(
                dispatcher.AddEventListener(*types[i], [this](const Flash::Event& event) { Record(event); }));
        else
            dispatcher.RemoveEventListener(*types[i], recordListeners[i]);
    }
    if (!record)
        recordListeners.clear();
}

// Uses the module directly, so it may be called only after Build and before Stop; LevelDispatcher
// and Communication share this condition.
Robotlegs::ServiceLocator& HeadlessLevelHost::LevelLocator() { return module->GetContext()->GetLocator(); }

Flash::IEventDispatcher& HeadlessLevelHost::LevelDispatcher() { return *module->GetContext()->GetEventDispatcher(); }

GrellSwitcherCommunication& HeadlessLevelHost::Communication()
{
    return *LevelLocator().Resolve<GrellSwitcherCommunication>();
}

void HeadlessLevelHost::Tap(const SP<GenericSwitcher::SwappableFacet>& swappable)
{
    // A tap enters the level as a click event on its own dispatcher, so no view is needed to play.
    LevelDispatcher().DispatchEvent(
        GenericSwitcher::SwappableClickedEvent(GenericSwitcher::SwappableClickedEvent::CLICKED, swappable));
}

void HeadlessLevelHost::Swap(unsigned int column, unsigned int row, unsigned int otherColumn, unsigned int otherRow)
{
    GenericSwitcher::IBoardModel& board = Resolve<GenericSwitcher::IBoardModel>();
    // A swap is just two taps: Swap(2, 3, 3, 3) taps column 2, row 3 and then column 3, row 3. The
    // second piece is looked up only after the first tap has been dispatched.
    Tap(board.GetSwappableAtTilePosition(column, row));
    Tap(board.GetSwappableAtTilePosition(otherColumn, otherRow));
}

void HeadlessLevelHost::Swap(const SP<GenericSwitcher::PossibleSwap>& swap)
{
    // Held here: the first tap may change the board's selection and with it the list the swap
    // came from.
    const SP<GenericSwitcher::PossibleSwap> held = swap;
    Tap(held->GetSwappable());
    Tap(held->GetNeighbour());
}

void HeadlessLevelHost::Frame()
{
    // Time moves on before the updates, so both timer passes and the context see the same moment.
    timer.Advance(FRAME_SECONDS);
    // The level's own timers, twice a frame as the game advances them.
    Flash::TimerManager& timers = module->GetScreenLife()->Timers();
    timers.Update(timer);
    module->GetContext()->Update(timer);
    timers.Update(timer);
}

bool HeadlessLevelHost::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is asked before each frame, so one that already holds costs no frame, and a
    // limit of 0 only asks.
    for (int frame = 0; frame < maxFrames && !condition(); ++frame)
        Frame();
    // Asked again because the last allowed frame may have met it: with a limit of 3 and a
    // condition met by the third frame, the loop ends on the count and this call returns true. The
    // condition can therefore be called twice in the same state and should change nothing.
    return condition();
}

bool HeadlessLevelHost::RunUntilShellReceives(const CStringId& type, int maxFrames)
{
    // Counts from the last Build, so an event received earlier in the level ends the wait at once.
    // With recording off new events are not counted, and the wait can run to its limit.
    return RunUntil([this, &type]() { return Count(type) > 0; }, maxFrames);
}

std::vector<CStringId> HeadlessLevelHost::ShellEventTypes() const
{
    // In order of arrival, with repeated types kept.
    std::vector<CStringId> types;
    for (const SShellEvent& received : shellEvents)
        types.push_back(received.type);
    return types;
}

int HeadlessLevelHost::Count(const CStringId& type) const
{
    int count = 0;
    for (const SShellEvent& received : shellEvents)
        count += received.type == type ? 1 : 0;
    return count;
}

std::vector<HeadlessLevelHost::SShellEvent> HeadlessLevelHost::Hooks(const CStringId& hook) const
{
    std::vector<SShellEvent> hooks;
    for (const SShellEvent& received : shellEvents)
    {
        // The type is tested as well, since Record fills in the hook only for tutorial events.
        if (received.type == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED && received.hook == hook)
            hooks.push_back(received);
    }
    return hooks;
}

const std::vector<const CStringId*>& HeadlessLevelHost::ShellTypes()
{
    // Built on the first call and kept, so the order is the same each time SetRecording walks
    // through it. An event type that is not listed here is not recorded.
    static const std::vector<const CStringId*> types = {&GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED,
                                                        &GenericSwitcher::SwitcherEvent::LEVEL_FAILED,
                                                        &GenericSwitcher::GameOverDialogClosedEvent::CLOSED,
                                                        &ModuleEvent::MODULE_COMPLETE,
                                                        &BoosterEvent::USE_AS_SOON_AS_AVAILABLE,
                                                        &BuyProductPackageEvent::TRY_BUY,
                                                        &GenericSwitcher::BoosterUsedEvent::BOOSTER_USED,
                                                        &SendLifeEvent::SEND_LIFE,
                                                        &TopBarEvent::SHOW_TOP_BAR,
                                                        &TopBarEvent::HIDE_TOP_BAR,
                                                        &LevelSelectedEvent::LEVEL_SELECTED,
                                                        &PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                                                        &BossEvent::DIFFICULTY_SELECTED,
                                                        &TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED,
                                                        &RequestFacebookDialogEvent::REQUEST,
                                                        &GenericSwitcher::ConnectEvent::TRY_CONNECT,
                                                        &ToggleMutedEvent::TOGGLE_SOUND_MUTED,
                                                        &ToggleMutedEvent::TOGGLE_MUSIC_MUTED,
                                                        &ScreenTouchEvent::TOUCH,
                                                        &ToplistInvalidateCacheEvent::TOPLIST_CACHE_INVALIDATED,
                                                        &UpdateToplistEvent::UPDATE_TOPLIST,
                                                        &HeroModeEvent::HERO_MODE_STARTED,
                                                        &ConnectionViewEvent::NO_NETWORK,
                                                        &NotEnoughLivesEvent::NOT_ENOUGH_LIVES};
    return types;
}

void HeadlessLevelHost::Record(const Flash::Event& event)
{
    // Copies what is needed out of the event, so nothing refers to it after the call. Fields that
    // do not belong to the event's type keep their defaults.
    SShellEvent received;
    received.type = event.GetType();
    if (event.GetType() == TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED)
    {
        // The type id decides the cast: an event sent under this id must be a TutorialHookEvent.
        // The same holds for the two level results below and SwitcherEvent.
        const TutorialHookEvent& hook = static_cast<const TutorialHookEvent&>(event);
        received.hook = hook.hook;
        received.parameters = hook.parameters;
    }
    if (event.GetType() == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED ||
        event.GetType() == GenericSwitcher::SwitcherEvent::LEVEL_FAILED)
    {
        const GenericSwitcher::SwitcherEvent& result = static_cast<const GenericSwitcher::SwitcherEvent&>(event);
        received.levelId = result.levelId;
        received.score = result.score;
        received.stars = result.numberOfStars;
        received.result = result.result;
    }
    shellEvents.push_back(received);
}

// The same object that Build hands to each level, so it lasts from one level to the next.
OnScreen& HeadlessLevelHost::Screen() { return *locator.Resolve<OnScreen>(); }
