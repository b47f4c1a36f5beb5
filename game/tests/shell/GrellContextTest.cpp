/*
 * Runs the shell's root context against fake screens and checks what a module switch and the
 * events around it do to screens, timers, panels, models and communicators. A test usually puts a
 * fake module in place with Switch, dispatches on one side, which is the root dispatcher, the
 * module's own dispatcher or its communication, and reads the outcome on the other. The list heard
 * collects the names of events that reached the root dispatcher, in order, while the fake contexts
 * and the derar fake count updates, start-ups and disconnects. Tests on ShellContext begin with
 * the context started and two communicators in place; those on ShellFixture start a context
 * themselves, because they need a listener or a context class of their own in place first.
 */
#include "ShellFixture.h"
#include "app/CAppUpdater.h"
#include "app/GorvaneSounds.h"
#include "boss/BossCommunication.h"
#include "boss/view/BossEvent.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/CTimer.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "mainmenu/MainMenuCommunication.h"
#include "mainmenu/MainMenuModule.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "robotlegs/ContextEvent.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CollaborationEvent.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shared/event/ModuleEvent.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shell/BossCommunicator.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "shell/IAttemptsCommunicator.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/IConnectionCommunicator.h"
#include "shell/IDebugCommunicator.h"
#include "shell/ILevelCommunicator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/IToplistCommunicator.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/IUserCommunicator.h"
#include "shell/MainMenuCommunicator.h"
#include "shell/ShellEventMap.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/event/SetModuleEvent.h"
#include "shell/event/StartMainMenuEvent.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/model/AppointmentTicker.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/PanelHold.h"
#include "shell/model/ScreenLife.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/RetryLevelEvent.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
// The communication classes are the real ones, because a communicator is matched by the exact
// class of the module's communication; only the module and its context are fakes with counters and
// hooks.
typedef FakeModule<MainMenuCommunication> MenuModule;
typedef FakeModule<BossCommunication> BossModule;

// A menu's communication of a class of its own: no communicator serves it.
class DerivedMainMenuCommunication : public MainMenuCommunication
{
public:
    explicit DerivedMainMenuCommunication(Robotlegs::ServiceLocator& locator) : MainMenuCommunication(locator) {}
};

// Completes itself at its second frame.
class TwoFrameAsyncCommand : public Robotlegs::AsyncCommand
{
public:
    TwoFrameAsyncCommand(Robotlegs::ServiceLocator& locator, const Flash::Event&,
                         Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
        : Robotlegs::AsyncCommand(locator, token)
    {
    }

    // Counted apart from the updates, so a test can see that the command ran before any frame
    // came.
    void Execute() override { ++executions; }
    void Update() override
    {
        // The equality makes the command complete once, at the count of 2; a further update would
        // not complete it again but would still show in the count.
        if (++updates == 2)
            CompleteCommand();
    }

    // Static, because RunAsyncCommand is given only the class and the test holds no instance to
    // ask. Nothing sets the counts back, so another test using this command has to zero them
    // first.
    static int executions;
    static int updates;
};
int TwoFrameAsyncCommand::executions = 0;
int TwoFrameAsyncCommand::updates = 0;

// Makes a new timer and advances it once from its initial state. Calls share nothing: FrameAt(0.2)
// after FrameAt(0.1) is a timer advanced by 0.2, not the earlier one moved on by 0.2.
CTimer FrameAt(double seconds)
{
    CTimer timer;
    timer.Advance(static_cast<float>(seconds));
    return timer;
}

class ShellContext : public ShellFixture
{
protected:
    // Ensures the communicators of the menu and the boss only. A test that switches to a level has
    // to ensure GrellSwitcherCommunicator itself, before the switch.
    ShellContext()
    {
        Start();
        Get<CommunicatorsModel>().EnsureCommunicator<MainMenuCommunicator>();
        Get<CommunicatorsModel>().EnsureCommunicator<BossCommunicator>();
    }

    CommunicatorsModel& Communicators() { return Get<CommunicatorsModel>(); }
    // In these tests the result is 1 when the current module's communication class has a
    // communicator and 0 when it has none.
    int CountListening() { return Communicators().GetListeningCommunicators().GetSize(); }
    // Tells the two default communicators apart: the menu's implements IConnectionCommunicator and
    // the boss's does not, so the count is 1 on a menu and 0 on a boss.
    int CountConnectionCommunicators()
    {
        return Communicators().GetListeningCommunicatorsImplementingInterface<IConnectionCommunicator>().GetSize();
    }
};
} // namespace

TEST_F(ShellContext, AFrameWithoutAModuleUpdatesOnlyTheShell)
{
    ASSERT_NE(context->GetSceneObject(), nullptr);
    // The start-up shows the main menu; a switch to no module leaves the shell alone.
    ASSERT_NE(Get<ModuleModel>().GetCurrentModule().Get(), nullptr);
    EXPECT_EQ(Get<ModuleModel>().GetCurrentModule()->GetModuleName(), MainMenuModule::NAME);
    // A null module is a valid argument: it takes the current screen away and puts nothing in its
    // place.
    Switch(SP<IModule>());
    EXPECT_EQ(Get<ModuleModel>().GetCurrentModule().Get(), nullptr);
    context->Update(FrameAt(0.5));
    // The fake service is updated once in each frame of the shell, so its count stands for the
    // shell's own update.
    EXPECT_EQ(derar.updates, 1);
    // Nothing to take it, and nothing breaks.
    context->DispatchEventInCurrentModuleContext(QuitGameEvent(QuitGameEvent::QUIT_GAME));
    // The same event on the root dispatcher would set this flag, so false shows that an event for
    // a missing module is dropped and does not fall back to the shell.
    EXPECT_FALSE(context->GetAppExitRequested());
}

TEST_F(ShellContext, StartupAndTheStartMainMenuEventEachShowANewMainMenu)
{
    // Holding the pointer keeps the first menu alive past the switch. Its scene object can still
    // be asked for its parent, and the second menu cannot be given the same address, which the
    // comparison below relies on.
    const SP<IModule> first = Get<ModuleModel>().GetCurrentModule();
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(first->GetModuleName(), MainMenuModule::NAME);
    EXPECT_EQ(first->GetSceneObject()->GetParent(), context->GetSceneObject());

    context->GetEventDispatcher()->DispatchEvent(StartMainMenuEvent(StartMainMenuEvent::START_MAINMENU));
    const SP<IModule> second = Get<ModuleModel>().GetCurrentModule();
    ASSERT_NE(second.Get(), first.Get());
    EXPECT_EQ(second->GetModuleName(), MainMenuModule::NAME);
    // A switch takes the old scene object out of the tree as well as adding the new one, so two
    // screens are not attached at once.
    EXPECT_EQ(first->GetSceneObject()->GetParent(), nullptr);
    EXPECT_EQ(second->GetSceneObject()->GetParent(), context->GetSceneObject());

    // The menu's own quit, through its communicator, asks the application to end.
    second->GetContext()->GetEventDispatcher()->DispatchEvent(QuitGameEvent(QuitGameEvent::QUIT_GAME));
    EXPECT_TRUE(context->GetAppExitRequested());
}

TEST_F(ShellContext, EachFrameUpdatesTheCurrentModuleThenTheShell)
{
    SP<MenuModule> menu(new MenuModule());
    // Replaces the start-up's main menu before the first frame, so both updates below fall on the
    // fake and its count is exactly 2.
    Switch(menu);
    context->Update(FrameAt(0.1));
    context->Update(FrameAt(0.2));
    EXPECT_EQ(menu->GetFakeContext().updates, 2);
    EXPECT_EQ(derar.updates, 2);
}

// A module left is freed at the end of the frame that left it, never while a switch runs: the
// switch often runs from the old screen's own handler, which goes on after it, and two switches
// may come in one frame.
TEST_F(ShellContext, AModuleLeftIsFreedAtTheEndOfItsFrameNeverDuringASwitch)
{
    // Each module gets a pointer to its flag and sets it on destruction, so the flags have to
    // outlive the modules.
    bool destroyed[3] = {false, false, false};
    SP<IModule> modules[3] = {SP<IModule>(new MenuModule(CStringId(), &destroyed[0])),
                              SP<IModule>(new BossModule(CStringId(), &destroyed[1])),
                              SP<IModule>(new MenuModule(CStringId(), &destroyed[2]))};
    // A plain pointer, kept only for comparison: a counted one would keep the last module alive
    // and spoil the final check.
    IModule* last = modules[2].Get();
    for (SP<IModule>& module : modules)
    {
        Switch(module);
        // Gives up the test's own reference, so the module's life is in the shell's hands. Without
        // this line the array would keep every module alive and the end of the frame could free
        // none.
        module = SP<IModule>();
        // At the third pass both earlier modules have been left within the same frame, and both
        // must still exist.
        EXPECT_FALSE(destroyed[0] || destroyed[1]) << "a screen left was freed in the middle of a frame";
    }
    context->EndFrame();
    EXPECT_TRUE(destroyed[0] && destroyed[1]) << "a screen left outlived its frame";
    EXPECT_FALSE(destroyed[2]) << "the screen shown was freed";
    EXPECT_EQ(Get<ModuleModel>().GetCurrentModule().Get(), last);
    // The one shown reports into this test's flags, so it goes before the flags do.
    context.reset();
    locator.Reset();
    EXPECT_TRUE(destroyed[2]);
}

// The screen left stops before the new one is set: its panels are off the owner and the shell no
// longer hears it; until it is freed its timers never fire, those it starts late included, and a
// panel it still asks for is refused, while the new screen's run.
TEST_F(ShellContext, ASwitchEndsTheOldScreenBeforeTheNewOneStartsAndNothingOfItActsAgain)
{
    OnScreen& owner = Get<OnScreen>();
    SP<MenuModule> menu(new MenuModule());
    Switch(menu);
    // The reference stays good after the switch because menu holds the module to the end of the
    // test.
    ScreenLife& old = *menu->GetScreenLife();
    // Set to run after 0.1 seconds and started before the switch. The frames below are advanced by
    // 1.0 and 2.0, so the timer would be long due if it still ran.
    bool oldFired = false;
    old.Timers().CreateDelayedExecution(
        0.1f, [&oldFired]() { oldFired = true; }, Flash::Timer::REPEAT_NONE);
    // The hold carries the number of the screen it belongs to, which is how the owner knows what
    // to let go when that screen ends.
    PanelHold dialog(&owner, ELessonPanel::MENU_DIALOG, old.Number());
    // Held under SHELL instead of a screen's number, so a switch must leave it standing.
    PanelHold shop(&owner, ELessonPanel::SHELL_DIALOG, OnScreen::SHELL);
    ASSERT_TRUE(dialog.IsHeld());

    SP<BossModule> boss(new BossModule());
    std::vector<std::string> order;
    // Both hooks run inside the Switch call below and capture locals by reference, so the checks
    // in here see the state in the middle of the switch.
    menu->GetFakeContext().onShutdown = [&]()
    {
        order.push_back("menu stops");
        // The hold object named dialog still exists at this point, so the count falls to 0 because
        // the switch ended the hold and not because a destructor ran.
        EXPECT_EQ(owner.Count(ELessonPanel::MENU_DIALOG), 0) << "the old screen's panel stands as it stops";
        EXPECT_EQ(CountListening(), 0) << "the shell still hears the old screen as it stops";
    };
    boss->GetFakeContext().onStartup = [&]() { order.push_back("boss starts"); };
    Switch(boss);
    // The inner parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma within the braces. Exact equality also shows that each hook ran once.
    EXPECT_EQ(order, (std::vector<std::string>{"menu stops", "boss starts"}));

    bool newFired = false;
    // The control for the two old timers: it has the same delay and sees the same frames, so if it
    // fires, the frames were long enough and the others were stopped.
    boss->GetScreenLife()->Timers().CreateDelayedExecution(
        0.1f, [&newFired]() { newFired = true; }, Flash::Timer::REPEAT_NONE);
    bool lateFired = false;
    old.Timers().CreateDelayedExecution(
        0.1f, [&lateFired]() { lateFired = true; }, Flash::Timer::REPEAT_NONE);
    context->UpdateScreenTimers(FrameAt(1.0));
    context->UpdateScreenTimers(FrameAt(2.0));
    EXPECT_TRUE(newFired);
    EXPECT_FALSE(oldFired) << "a timer of the screen left fired after the switch";
    EXPECT_FALSE(lateFired) << "a timer the screen left started after the switch fired";

    // Asks with the old screen's number, which stopped being valid at the switch; the refusal must
    // leave the count at 0.
    PanelHold again(&owner, ELessonPanel::MENU_DIALOG, old.Number());
    EXPECT_FALSE(again.IsHeld()) << "a hold from the screen left was taken";
    EXPECT_EQ(owner.Count(ELessonPanel::MENU_DIALOG), 0);
    EXPECT_EQ(owner.Count(ELessonPanel::SHELL_DIALOG), 1) << "the shell's dialog went with the screen";
    // The same panel with the current screen's number is granted, so the refusal above came from
    // the number and not from the kind of panel.
    PanelHold onBoss(&owner, ELessonPanel::MENU_DIALOG, boss->GetScreenLife()->Number());
    EXPECT_TRUE(onBoss.IsHeld());
}

TEST_F(ShellContext, OnlyTheCommunicatorOfTheNewModulesExactClassListens)
{
    SP<MenuModule> menu(new MenuModule());
    Switch(menu);
    EXPECT_EQ(CountListening(), 1);
    EXPECT_EQ(CountConnectionCommunicators(), 1);

    SP<BossModule> boss(new BossModule());
    Switch(boss);
    EXPECT_EQ(CountListening(), 1);
    EXPECT_EQ(CountConnectionCommunicators(), 0);

    // A subclass of the menu's communication, and a class no communicator was made for.
    SP<FakeModule<DerivedMainMenuCommunication>> derived(new FakeModule<DerivedMainMenuCommunication>());
    Switch(derived);
    // Falls to 0 although the communication is also a MainMenuCommunication: the lookup does not
    // accept a base class match.
    EXPECT_EQ(CountListening(), 0);
    SP<FakeModule<Communication>> unknown(new FakeModule<Communication>());
    Switch(unknown);
    EXPECT_EQ(CountListening(), 0);
    EXPECT_EQ(CountConnectionCommunicators(), 0);
}

TEST_F(ShellContext, AnOldCommunicationsEventsAreLostAfterASwitch)
{
    RecordOnRoot(PlayGameEvent::PLAY, "play");
    RecordOnRoot(ModuleEvent::MODULE_COMPLETE, "module complete");
    // The test keeps each module it leaves, because it dispatches on their communications after
    // the shell has moved on.
    SP<MenuModule> first(new MenuModule());
    Switch(first);
    SP<MenuModule> second(new MenuModule());
    Switch(second);
    first->GetTypedCommunication().DispatchEvent(PlayGameEvent(PlayGameEvent::PLAY));
    second->GetTypedCommunication().DispatchEvent(PlayGameEvent(PlayGameEvent::PLAY));
    SP<BossModule> boss(new BossModule());
    Switch(boss);
    second->GetTypedCommunication().DispatchEvent(PlayGameEvent(PlayGameEvent::PLAY));
    boss->GetTypedCommunication().DispatchEvent(ModuleEvent(ModuleEvent::MODULE_COMPLETE));
    // Four events were sent and two arrive: the first menu's play is lost, the second's is heard
    // while it is current and lost once the boss is shown, and the boss's own event is heard.
    EXPECT_EQ(heard, (std::vector<std::string>{"play", "module complete"}));
}

TEST_F(ShellContext, CommunicatorsForwardExactlyTheirScreensEvents)
{
    // Parallel to names by index: the event type at a position is recorded under the name at the
    // same position, so an addition has to go into both arrays and into the loop's limit of 7.
    const CStringId* all[] = {&BossEvent::DIFFICULTY_SELECTED,
                              &BuyProductPackageEvent::TRY_BUY,
                              &ModuleEvent::MODULE_COMPLETE,
                              &PlayGameEvent::PLAY,
                              &GenericSwitcher::ConnectEvent::TRY_CONNECT,
                              &GenericSwitcher::ConnectEvent::DISCONNECT,
                              &QuitGameEvent::QUIT_GAME};
    const char* names[] = {"difficulty", "try buy", "module complete", "play", "try connect", "disconnect", "quit"};
    for (int i = 0; i < 7; ++i)
        RecordOnRoot(*all[i], names[i]);

    // Each as its own class: the shell's rows read their payloads.
    const BossEvent difficulty(BossEvent::DIFFICULTY_SELECTED, 0, nullptr);
    // The event carries a null placement; it is still forwarded from the boss, since forwarding
    // goes by the event's type.
    const BuyProductPackageEvent buy(BuyProductPackageEvent::TRY_BUY, 0, SP<ProductPlacement>());
    const ModuleEvent complete(ModuleEvent::MODULE_COMPLETE);
    const PlayGameEvent play(PlayGameEvent::PLAY);
    const GenericSwitcher::ConnectEvent connect(GenericSwitcher::ConnectEvent::TRY_CONNECT);
    const GenericSwitcher::ConnectEvent disconnect(GenericSwitcher::ConnectEvent::DISCONNECT);
    const QuitGameEvent quit(QuitGameEvent::QUIT_GAME);
    const Flash::Event* events[] = {&difficulty, &buy, &complete, &play, &connect, &disconnect, &quit};

    SP<BossModule> boss(new BossModule());
    Switch(boss);
    // All seven events are sent from each screen, so the check covers what is held back as well as
    // what passes: the boss lets three through and the menu the other four, with no event common
    // to both.
    for (const Flash::Event* event : events)
        boss->GetTypedCommunication().DispatchEvent(*event);
    EXPECT_EQ(heard, (std::vector<std::string>{"difficulty", "try buy", "module complete"}));

    // The recorders stay on the root dispatcher for the whole test, so the boss's three names must
    // go before the menu's are collected.
    heard.clear();
    SP<MenuModule> menu(new MenuModule());
    Switch(menu);
    // Play leaves the menu for the map, so it goes last.
    const Flash::Event* menuEvents[] = {&difficulty, &buy, &complete, &connect, &disconnect, &quit, &play};
    for (const Flash::Event* event : menuEvents)
        menu->GetTypedCommunication().DispatchEvent(*event);
    EXPECT_EQ(heard, (std::vector<std::string>{"try connect", "disconnect", "quit", "play"}));
    // The menu's quit reached the shell's own row.
    EXPECT_TRUE(context->GetAppExitRequested());
}

TEST_F(ShellContext, ConnectionChangesReachOnlyTheMenuWhileItIsCurrent)
{
    SP<MenuModule> menu(new MenuModule());
    int changes = 0;
    // Listens on the menu's own dispatcher, so it counts what the communicator passes into the
    // module and not what the shell does.
    menu->GetDispatcher().AddEventListener(ConnectionStateChangedEvent::CHANGED,
                                           [&changes](const Flash::Event&) { ++changes; });
    Switch(menu);
    // The query yields the one menu communicator here, so the body runs once and changes becomes
    // 1.
    for (IConnectionCommunicator* communicator :
         Communicators().GetListeningCommunicatorsImplementingInterface<IConnectionCommunicator>())
        communicator->UpdateConnectionState(GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK);
    // With the boss current the same query is empty and the loop below has nothing to call, so the
    // count stays at 1 although the old menu still has its listener.
    Switch(SP<IModule>(new BossModule()));
    for (IConnectionCommunicator* communicator :
         Communicators().GetListeningCommunicatorsImplementingInterface<IConnectionCommunicator>())
        communicator->UpdateConnectionState(GenericSwitcher::CONNECTION_STATE_DISCONNECTED);
    EXPECT_EQ(changes, 1);
}

TEST_F(ShellContext, ASetModuleStartsMusicUnlessNoSoundThenTheContextOnce)
{
    // Declared in order of dependence: the service is given the other two, and locals are
    // destroyed in reverse, so it goes first.
    CSilentSoundManager soundManager;
    CSounds sounds(&soundManager, 100);
    WexmoorCommon::SoundService sound(soundManager, &sounds);
    SP<MenuModule> menu(new MenuModule(GorvaneSounds::Map));
    Switch(menu);
    EXPECT_EQ(sound.GetCurrentMusic(), GorvaneSounds::Map);
    EXPECT_EQ(menu->GetFakeContext().startups, 1);

    // NO_SOUND means leave the music alone, not silence: the map's music must still be the current
    // one after the switch.
    SP<BossModule> boss(new BossModule(GorvaneSounds::NO_SOUND));
    Switch(boss);
    EXPECT_EQ(sound.GetCurrentMusic(), GorvaneSounds::Map);
    EXPECT_EQ(boss->GetFakeContext().startups, 1);
    // Read again after the second switch, to show that leaving a module does not start it once
    // more.
    EXPECT_EQ(menu->GetFakeContext().startups, 1);
}

// Row 109 starts the module, whose start-up sends the menu's quit through its communicator to
// row 133; a listener of SET_MODULE added after the rows sees all of that done.
TEST_F(ShellContext, ARowsOwnDispatchIsHandledBeforeLaterListenersOfTheSameEvent)
{
    SP<MenuModule> menu(new MenuModule());
    std::vector<std::string> order;
    menu->GetFakeContext().onStartup = [&]()
    {
        order.push_back("module starts");
        menu->GetTypedCommunication().DispatchEvent(QuitGameEvent(QuitGameEvent::QUIT_GAME));
        // Read straight after the dispatch, still within the module's start-up, so the flag is set
        // only if the whole chain to the shell ran before DispatchEvent returned.
        order.push_back(context->GetAppExitRequested() ? "exit requested" : "exit not yet requested");
    };
    // The context was started in the fixture's constructor, so its rows are already registered and
    // this listener comes after them in the order of calls.
    rootDispatcher.AddEventListener(SetModuleEvent::SET_MODULE,
                                    [&](const Flash::Event&) { order.push_back("later listener"); });
    Switch(menu);
    EXPECT_EQ(order, (std::vector<std::string>{"module starts", "exit requested", "later listener"}));
}

TEST_F(ShellContext, TheExitRequestStaysForGood)
{
    EXPECT_FALSE(context->GetAppExitRequested());
    rootDispatcher.DispatchEvent(QuitGameEvent(QuitGameEvent::QUIT_GAME));
    // Neither later frames nor a switch to a new menu may clear the request, so both are tried
    // before the flag is read.
    for (int frame = 0; frame < 3; ++frame)
        context->Update(FrameAt(frame));
    Switch(SP<IModule>(new MenuModule()));
    EXPECT_TRUE(context->GetAppExitRequested());
}

TEST_F(ShellContext, EventsSentIntoTheModuleNeverReachTheShell)
{
    // Recorded on the root to show that the event stays inside the module: the two dispatchers are
    // separate and nothing passes an event up from the module's dispatcher by itself.
    RecordOnRoot(QuitGameEvent::QUIT_GAME, "root");
    SP<MenuModule> menu(new MenuModule());
    int moduleHeard = 0;
    menu->GetDispatcher().AddEventListener(QuitGameEvent::QUIT_GAME, [&](const Flash::Event&) { ++moduleHeard; });
    Switch(menu);
    context->DispatchEventInCurrentModuleContext(QuitGameEvent(QuitGameEvent::QUIT_GAME));
    EXPECT_EQ(moduleHeard, 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(context->GetAppExitRequested());
}

TEST_F(ShellContext, InlineRowsChangeTheirModels)
{
    AttemptsModel& attempts = Get<AttemptsModel>();
    // Puts the model in the state of a player who last started level 12 and has failed twice,
    // which is where the table below begins.
    attempts.SetLastAttemptedLevelId(12);
    attempts.SetNumberOfFailedAttempts(2);
    struct SCase
    {
        const char* name;
        const CStringId* type;
        unsigned int levelId;
        unsigned int failedAfter;
    };
    // The rows share one model, so their order matters. From 2, a failure of level 12 gives 3;
    // level 13 is not the last one started, so its failure leaves 3; completing level 13 resets to
    // 0 even so; and the next failure of 12 gives 1.
    const SCase cases[] = {
        {"the level last started fails", &GenericSwitcher::SwitcherEvent::LEVEL_FAILED, 12, 3},
        {"another level fails", &GenericSwitcher::SwitcherEvent::LEVEL_FAILED, 13, 3},
        {"a level is completed", &GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, 13, 0},
        {"the level last started fails again", &GenericSwitcher::SwitcherEvent::LEVEL_FAILED, 12, 1},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        rootDispatcher.DispatchEvent(
            GenericSwitcher::SwitcherEvent(*test.type, test.levelId, 0, 0, SP<GenericSwitcher::GameResultEnum>()));
        EXPECT_EQ(attempts.GetNumberOfFailedAttempts(), test.failedAfter);
    }

    rootDispatcher.DispatchEvent(BoosterEvent(BoosterEvent::USE_AS_SOON_AS_AVAILABLE, 6003));
    EXPECT_EQ(Get<BoostersModel>().GetBoosterIdToUseAsSoonAsAvailable(), 6003u);
    rootDispatcher.DispatchEvent(CollaborationEvent(CollaborationEvent::ASK, 4));
    EXPECT_EQ(Get<ICollaborationModel>().GetCurrentCollaborationId(), 4u);
    // Asking and buying write the same field, so the 4 set by the request is replaced by 9.
    rootDispatcher.DispatchEvent(CollaborationEvent(CollaborationEvent::BUY, 9));
    EXPECT_EQ(Get<ICollaborationModel>().GetCurrentCollaborationId(), 9u);
    // The row hands this on to the game service, whose fake only counts the call.
    rootDispatcher.DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::DISCONNECT));
    EXPECT_EQ(derar.disconnects, 1);
}

TEST_F(ShellContext, TheTickerStartsWithTheGameServicesAndThePauserWithTheShell)
{
    RecordOnRoot(AppointmentTickEvent::TICK, "tick");
    RecordOnRoot(WaitForServerResponseEvent::START_WAIT, "start wait");
    // A frame before the service is ready must produce no tick, however far the timer has
    // advanced.
    context->Update(FrameAt(2.0));
    EXPECT_TRUE(heard.empty());
    // This event starts the ticker, and the tick itself comes from the next frame's update.
    rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE));
    context->Update(FrameAt(4.0));
    rootDispatcher.DispatchEvent(
        DerarServiceProductPackageEvent(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_STARTED, 5124));
    // No frame follows the purchase event, so the wait is announced within that dispatch and not
    // at a later update.
    EXPECT_EQ(heard, (std::vector<std::string>{"tick", "start wait"}));
}

namespace
{
// The root context with a dialog of the shell open or not, as its root view will report.
class GrellContextWithDialog : public GrellContext
{
public:
    GrellContextWithDialog(Robotlegs::ServiceLocator& locator, bool dialogOpen)
        : GrellContext(locator, nullptr), dialogOpen(dialogOpen)
    {
    }
    // The answer is fixed for the life of the context, so each case needs a context of its own.
    bool AreModalsActive() const override { return dialogOpen; }

private:
    bool dialogOpen;
};
} // namespace

// Back and menu keys go to the shell first, and into the module only while no dialog of the
// shell is open.
TEST_F(ShellFixture, TheDriversKeysReachTheModuleOnlyWithoutADialogOfTheShell)
{
    struct SCase
    {
        const char* name;
        bool dialogOpen;
        std::vector<std::string> heard;
    };
    const SCase cases[] = {
        {"no dialog", false, {"root back", "module back", "root menu", "module menu"}},
        {"a dialog", true, {"root back", "root menu"}},
    };
    // Registered once, before the loop, on the fixture's dispatcher, which outlives each case's
    // context. The module's listeners are added anew in each case, because each makes a new menu.
    RecordOnRoot(Flash::ButtonPressedEvent::BACK_BUTTON, "root back");
    RecordOnRoot(Flash::ButtonPressedEvent::MENU_BUTTON, "root menu");
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        heard.clear();
        // Made without the fixture's Start, which would not give this class. The test does not
        // delete it but hands it to the updater further down.
        GrellContextWithDialog* shell = new GrellContextWithDialog(locator, test.dialogOpen);
        shell->Startup();
        // Comes after Startup, so that it replaces the main menu which the start-up shows and is
        // the module the keys can reach.
        SP<MenuModule> menu(new MenuModule());
        menu->GetDispatcher().AddEventListener(Flash::ButtonPressedEvent::BACK_BUTTON,
                                               [this](const Flash::Event&) { heard.push_back("module back"); });
        menu->GetDispatcher().AddEventListener(Flash::ButtonPressedEvent::MENU_BUTTON,
                                               [this](const Flash::Event&) { heard.push_back("module menu"); });
        Switch(menu);
        {
            // The block ends the updater before the locator is reset below, so nothing is torn
            // down on top of an emptied locator.
            CAppUpdater updater(nullptr, nullptr, Math::CVector2i(1280, 1920), Math::CVector2i(640, 960), nullptr,
                                CTextureManager::TEXTURE_RESOLUTION_LOW, OPENGL_ES_2_0, nullptr, PLATFORM_LINUX, 60,
                                nullptr, nullptr, nullptr, nullptr);
            // Nothing is loaded in this test: the access class marks the updater as loaded and
            // then gives it the context, and both have to be done before a key is sent.
            AppUpdaterTestAccess::SetLoaded(updater);
            AppUpdaterTestAccess::GiveRootContext(updater, shell);
            updater.OnKey(CKeyCodes::KEY_APP_BACK, true);
            updater.OnKey(CKeyCodes::KEY_APP_MENU, true);
        }
        EXPECT_EQ(heard, test.heard);
        // Clears all that this case's context registered, so the next one starts afresh. That
        // takes the fixture's own entries too, so the dispatcher, the timers and the service fake
        // are registered again; they are unmanaged, the fixture owns them and the same objects
        // serve every case.
        locator.Reset();
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&rootDispatcher);
        locator.RegisterUnmanagedSingleton<Flash::TimerManager, Flash::TimerManager>(&timers);
        locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    }
}

TEST_F(ShellFixture, TheStartUpListenersFindTheRootObjectAndTheRowsGoWithTheContext)
{
    bool rootObjectAtStartup = false;
    // Added before Start, because the event is sent during it. The listener reads the fixture's
    // context member, so it also relies on that being set before the start-up is announced.
    rootDispatcher.AddEventListener(Robotlegs::ContextEvent::STARTUP, [this, &rootObjectAtStartup](const Flash::Event&)
                                    { rootObjectAtStartup = context->GetSceneObject() != nullptr; });
    Start();
    EXPECT_TRUE(rootObjectAtStartup);
    // Shows that the row was there, so that its absence after the reset means it was removed.
    EXPECT_TRUE(rootDispatcher.HasEventListener(QuitGameEvent::QUIT_GAME));
    // The dispatcher belongs to the fixture and lives on, so rows left on it would call into a
    // destroyed context.
    context.reset();
    EXPECT_FALSE(rootDispatcher.HasEventListener(QuitGameEvent::QUIT_GAME));
    EXPECT_FALSE(rootDispatcher.HasEventListener(SetModuleEvent::SET_MODULE));
}

TEST_F(ShellContext, TheLevelsCommunicatorOffersItsTypedInterfaces)
{
    Communicators().EnsureCommunicator<GrellSwitcherCommunicator>();
    SP<FakeModule<GrellSwitcherCommunication>> level(new FakeModule<GrellSwitcherCommunication>());
    Switch(level);
    CommunicatorsModel& model = Communicators();
    // One communicator answers to all nine interfaces counted as 1 below; a query returns it by
    // what it implements, not by its class.
    EXPECT_EQ(CountListening(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IPurchaseCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<ITutorialCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IConnectionCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IAttemptsCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IDebugCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IUserCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IBoosterCommunicator>().GetSize(), 1);
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<IToplistCommunicator>().GetSize(), 1);
    // The zero shows that the query filters: the same listening communicator is left out when it
    // lacks the interface.
    EXPECT_EQ(model.GetListeningCommunicatorsImplementingInterface<ILevelCommunicator>().GetSize(), 0);
}

// A retry runs as a level chosen again: the shell hears the choice, never the retry.
TEST_F(ShellContext, TheLevelsRetryReachesTheShellAsALevelChoice)
{
    Communicators().EnsureCommunicator<GrellSwitcherCommunicator>();
    SP<FakeModule<GrellSwitcherCommunication>> level(new FakeModule<GrellSwitcherCommunication>());
    Switch(level);
    std::vector<unsigned int> chosen;
    int retries = 0;
    // The cast relies on events of this type being sent as LevelSelectedEvent, the class that
    // carries levelId.
    rootDispatcher.AddEventListener(LevelSelectedEvent::LEVEL_SELECTED, [&](const Flash::Event& event)
                                    { chosen.push_back(static_cast<const LevelSelectedEvent&>(event).levelId); });
    rootDispatcher.AddEventListener(RetryLevelEvent::RETRY_LEVEL, [&](const Flash::Event&) { ++retries; });
    // The communicator turns the event into another one and keeps the level: a retry of 3 must
    // arrive as a choice of 3.
    level->GetTypedCommunication().DispatchEvent(RetryLevelEvent(RetryLevelEvent::RETRY_LEVEL, 3));
    // The braces make a list with the single element 3; round brackets would make three zeros
    // instead.
    EXPECT_EQ(chosen, std::vector<unsigned int>{3});
    EXPECT_EQ(retries, 0);
}

TEST_F(ShellContext, AnAsyncRowsCommandRunsAtOnceAndLivesOnUntilItCompletes)
{
    Robotlegs::AsyncCommandManager& manager = *context->GetAsyncCommandManager();
    // Called directly with an event, so no row and no dispatch is involved and only the launch of
    // the command is tested.
    ShellEventMap::RunAsyncCommand<TwoFrameAsyncCommand>(*context, QuitGameEvent(QuitGameEvent::QUIT_GAME));
    EXPECT_EQ(TwoFrameAsyncCommand::executions, 1);
    // Still counted as running, since Execute does not complete it; the manager has to keep the
    // command alive between frames.
    EXPECT_EQ(manager.GetNumRunningCommands(), 1);
    // One frame more than the command needs: it completes at the second, and the third must not
    // reach it, so updates stays at 2.
    for (int frame = 0; frame < 3; ++frame)
        context->Update(FrameAt(frame));
    EXPECT_EQ(TwoFrameAsyncCommand::updates, 2);
    EXPECT_EQ(manager.GetNumRunningCommands(), 0);
}
