// The main menu module on scenes built in code: its buttons, its dialogs and what reaches the
// shell through its communication.
#include "app/CoreSystems.h"
#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "app/IAudioHandler.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneFixtures.h"
#include "gametest/SceneTree.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/ToggleButtonViewController.h"
#include "mainmenu/MainMenuCommunication.h"
#include "mainmenu/MainMenuContext.h"
#include "mainmenu/MainMenuModule.h"
#include "mainmenu/MainMenuStartupParameters.h"
#include "mainmenu/view/MainMenuSettingsView.h"
#include "mainmenu/view/MainMenuView.h"
#include "mainmenu/view/QuitGameEvent.h"
#include "mainmenu/view/QuitGameView.h"
#include "mainmenu/view/ShowConnectionDialogEvent.h"
#include "robotlegs/MediatedViewUtil.h"
#include "shared/event/PlayGameEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/ToggleMutedEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/FacebookConnexionView.h"
#include "shared/view/FacebookConnexionViewMediator.h"
#include "shared/view/MapSettingsView.h"
#include "shared/view/MapSettingsViewMediator.h"
#include "shell/view/GrellView.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The menu's scenes with the parts their views look up; the centred dialogs slide, the side
// panels are 300 units wide.
class MenuAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    // Builds a fresh tree for each request, with the child names depending on the id. An id that
    // matches no branch gives a bare root, so a view looking up parts in it finds none.
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        const auto add = &SceneTree::Add;
        // Gives the root both slide animations with a length of 0.5 s. The quit dialog tests
        // choose their waiting times around this length, so changing it moves their limits.
        const auto slides = [root]()
        {
            for (const CStringId* name : {&DialogView::SLIDE_IN, &DialogView::SLIDE_OUT})
                CSceneObjectAnimations::AddAnimation(root, *name, new StillTrack(0.5f))->clock.loopCount = 0;
        };
        // Shared by the two settings panels, which differ in the name of the music button and in
        // their further buttons. The lambda captures by reference, which is enough because it is
        // only called within this function.
        const auto panel = [&](const char* music, std::vector<const char*> buttons)
        {
            add(add(root, "button_green_0"), "icon_sound");
            add(add(root, music), "icon_music");
            for (const char* name : buttons)
                add(root, name);
            CSceneObject* size = add(root, "modal_size");
            // SetMesh gets a raw pointer, so the mesh is kept in the assets. The quad's 300 x 960
            // units give the panel its size.
            meshes.push_back(std::make_unique<CMesh>(MakeQuadData(0.0f, 0.0f, 300.0f, 960.0f), false, false));
            size->SetMesh(meshes.back().get());
        };
        if (id == CStringId("MainMenu"))
        {
            for (const char* name : {"PlayButton", "ConnectButton", "SettingsButton"})
                add(root, name);
            // The text belongs under the button, so the button must have been added before it can
            // be found here.
            add(root->Find(CStringId("ConnectButton")), "ConnectButtonText");
        }
        else if (id == CStringId("quit_game_view"))
        {
            add(root, "continue_button");
            add(root, "quit_button");
            slides();
        }
        else if (id == CStringId("FacebookConnexionView"))
        {
            for (const char* name : {"CloseButton", "OkConnectButton", "OkDisconnectButton", "RetryButton"})
                add(root, name);
            for (const char* name : FacebookConnexionView::STATE_NAMES)
                add(root, name);
            slides();
        }
        else if (id == CStringId("main_menu_settings_view"))
            panel("musicbutton", {"fb_disconnect", "endlevelbutton", "ConnectButtonText"});
        else if (id == CStringId("map_settings_view"))
            panel("button_green_2", {"button_green_3", "button_back_to_map"});
        return SP<ManagedSceneObject>(new SceneTree(root));
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

    // Holds the panel meshes for as long as the assets live. Growing the vector moves the pointers
    // but not the meshes, so addresses handed out earlier remain valid.
    std::vector<std::unique_ptr<CMesh>> meshes;
};

// Sound and music start with different values, so a toggle wired to the wrong setting shows up in
// a test.
class Audio : public IAudioHandler
{
public:
    bool GetSound() const override { return sound; }
    bool GetMusic() const override { return music; }
    bool sound = true;
    bool music = false;
};

// Sends the release through the button's input object, without a position or a preceding press.
// The ASSERT leaves only this function when the button is null; the calling test goes on and fails
// at its own checks.
void Click(GenericSwitcher::ButtonViewController* button)
{
    ASSERT_NE(button, nullptr);
    CAppTouch touch;
    button->GetInput()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
}

// Runs a whole menu module against a recorded shell. Start creates the module and attaches the
// listeners, Dispatch sends events inside the menu, Frames lets time pass, and ShellTypes tells
// what came out through the communication. Start may be called repeatedly in one test, and each
// call begins with a new module and an empty record.
class MainMenu : public ::testing::Test
{
protected:
    // MakeSystems receives the input manager, which is declared before coreSystems and so is
    // already constructed at this point.
    MainMenu() : cameras(Math::CVector2i(540, 960)), coreSystems(MakeSystems(input)) {}
    // The module goes first, while the recording vectors still exist. They are declared after it
    // and would otherwise be destroyed before it, although its listeners write to them.
    ~MainMenu() override { module.reset(); }

    // Static because it runs in the constructor's initializer list, before the object is complete;
    // it needs nothing but the manager passed in.
    static CoreSystems::SSystems MakeSystems(GenericSwitcher::SceneObjectInputManager& manager)
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(540, 960);
        systems.sceneObjectInputManager = &manager;
        return systems;
    }

    // The shell's side of the communication records the types it hears.
    void Start(bool connected = false)
    {
        // The old module is ended before the record is cleared, so anything it sends while going
        // down does not count for the new one.
        module.reset();
        ClearShell();
        const SP<MainMenuStartupParameters> parameters(new MainMenuStartupParameters());
        parameters->facebookConnected = connected;
        parameters->audioHandler = &audio;
        parameters->cameras = &cameras;
        module = std::make_unique<MainMenuModule>(parameters, &coreSystems, &assets);
        // CHANGED is listened for although it should not come out. Without a listener for it, the
        // test that the connection state stays inside the menu could not fail.
        for (const CStringId* type : {&PlayGameEvent::PLAY, &GenericSwitcher::ConnectEvent::TRY_CONNECT,
                                      &GenericSwitcher::ConnectEvent::DISCONNECT, &ToggleMutedEvent::TOGGLE_SOUND_MUTED,
                                      &ToggleMutedEvent::TOGGLE_MUSIC_MUTED, &QuitGameEvent::QUIT_GAME,
                                      &RequestFacebookDialogEvent::REQUEST, &ConnectionStateChangedEvent::CHANGED})
        {
            module->GetCommunication()->AddEventListener(*type,
                                                         [this](const Flash::Event& event)
                                                         {
                                                             // The event may be a temporary that is gone once the
                                                             // dispatch returns. The address may be compared
                                                             // later but not followed, which is why the type is
                                                             // copied separately.
                                                             shell.push_back(&event);
                                                             shellTypes.push_back(event.GetType());
                                                         });
        }
        // Started only after the listeners are in place, so events sent during startup are
        // recorded as well.
        module->GetContext()->Startup();
    }
    MainMenuView& View() { return *module->GetMainMenuContext().GetMainMenuView(); }
    ModalLayerView& Layer() { return View().GetModalLayerView(); }
    // Gives null both when nothing is open and when the top dialog is of another type, so tests
    // use it to ask which dialog is showing.
    template <typename T>
    T* Top()
    {
        return dynamic_cast<T*>(Layer().GetTopModalView());
    }
    void Dispatch(const Flash::Event& event) { module->GetContext()->GetEventDispatcher()->DispatchEvent(event); }
    // The back key as the shell passes it on with no dialog of its own open: the quit request,
    // then the key itself.
    void Back()
    {
        Dispatch(QuitModuleEvent(QuitModuleEvent::QUIT));
        Dispatch(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    }
    // Advances in steps of 0.05 s. The 0.001 margin keeps rounding from adding a step: 0.35 gives
    // seven steps, 0.1 gives two and 0 gives none. Animations move before the context updates, so
    // the context sees the positions of the same frame.
    void Frames(float seconds)
    {
        for (float done = 0.0f; done < seconds - 0.001f; done += 0.05f)
        {
            timer.Advance(0.05f);
            CSceneObjectAnimations::Update(module->GetSceneObject(), 0.05f);
            module->GetContext()->Update(timer);
        }
    }
    const std::vector<CStringId>& ShellTypes() const { return shellTypes; }
    // Both vectors are cleared together, because an entry in one belongs to the entry at the same
    // index in the other.
    void ClearShell()
    {
        shell.clear();
        shellTypes.clear();
    }

    // The members up to the timer are declared before the module, which is handed the addresses of
    // several of them, so they are constructed earlier and destroyed later.
    MenuAssets assets;
    Audio audio;
    GenericSwitcher::SceneObjectInputManager input;
    GorvaneCameras cameras;
    CoreSystems coreSystems;
    CTimer timer;
    std::unique_ptr<MainMenuModule> module;
    // What reached the shell: the objects, only compared by address, and their types.
    std::vector<const Flash::Event*> shell;
    std::vector<CStringId> shellTypes;
};
} // namespace

TEST_F(MainMenu, EveryForwardedEventReachesTheShellAsTheSameObject)
{
    Start();
    const PlayGameEvent play(PlayGameEvent::PLAY);
    const GenericSwitcher::ConnectEvent tryConnect(GenericSwitcher::ConnectEvent::TRY_CONNECT);
    const GenericSwitcher::ConnectEvent disconnect(GenericSwitcher::ConnectEvent::DISCONNECT);
    const ToggleMutedEvent sound(ToggleMutedEvent::TOGGLE_SOUND_MUTED);
    const ToggleMutedEvent music(ToggleMutedEvent::TOGGLE_MUSIC_MUTED);
    const QuitGameEvent quit(QuitGameEvent::QUIT_GAME);
    const RequestFacebookDialogEvent request(RequestFacebookDialogEvent::REQUEST);
    // The events are locals of this test and live until its end, so comparing their addresses is
    // meaningful. A forwarder that sent a copy would fail the identity check.
    for (const Flash::Event* event :
         std::vector<const Flash::Event*>{&play, &tryConnect, &disconnect, &sound, &music, &quit, &request})
    {
        ClearShell();
        Dispatch(*event);
        // Exactly one arrival, so an event forwarded twice fails too.
        ASSERT_EQ(shell.size(), 1u);
        EXPECT_EQ(shell[0], event);
    }
    // The connection state stays inside the menu.
    ClearShell();
    // Start has a listener for this type on the communication, so a forwarded state would appear
    // in the record.
    Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED,
                                         GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK));
    EXPECT_TRUE(ShellTypes().empty());
}

TEST_F(MainMenu, TheConnectButtonFollowsTheConnection)
{
    struct SCase
    {
        bool connectedAtStart;
        int state;
        bool shownAtStart;
        bool shownAfter;
    };
    // States 0 and 4 bring a hidden button back, and 1 and 2 hide a shown one. After 3 a hidden
    // button stays hidden, and after 8 a shown one stays shown, so that state changes nothing
    // there.
    const SCase cases[] = {
        {true, 0, false, true}, {true, 1, false, false}, {false, 1, true, false}, {false, 2, true, false},
        {true, 4, false, true}, {true, 3, false, false}, {false, 8, true, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.connectedAtStart) + " then state " + std::to_string(test.state));
        Start(test.connectedAtStart);
        EXPECT_EQ(View().IsConnectButtonShown(), test.shownAtStart);
        // The state comes in through the communication here, as from the shell, instead of being
        // dispatched inside the menu.
        module->GetMainMenuContext().GetLocator().Resolve<MainMenuCommunication>()->UpdateConnectionState(
            static_cast<GenericSwitcher::ConnectionState>(test.state));
        EXPECT_EQ(View().IsConnectButtonShown(), test.shownAfter);
        // Checks the scene object as well as the view's own answer, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(View().GetConnectButton()->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER,
                  test.shownAfter);
    }
}

TEST_F(MainMenu, ConnectingWhileConnectedOpensDisconnectingAndOtherwiseOnlyAsksTheShell)
{
    Start(true);
    // While connected, one click does two things: it opens the dialog in its disconnecting state
    // and sends DISCONNECT to the shell.
    Click(View().GetConnectButton());
    ASSERT_NE(Top<FacebookConnexionView>(), nullptr);
    EXPECT_EQ(Top<FacebookConnexionView>()->GetShownState(), FacebookConnexionView::STATE_DISCONNECTING);
    EXPECT_EQ(ShellTypes(), std::vector<CStringId>{GenericSwitcher::ConnectEvent::DISCONNECT});

    Start(false);
    ClearShell();
    Click(View().GetConnectButton());
    EXPECT_FALSE(View().HasModalViews());
    // The order is part of the check: the dialog is requested before the connection attempt is
    // sent.
    EXPECT_EQ(ShellTypes(), (std::vector<CStringId>{RequestFacebookDialogEvent::REQUEST,
                                                    GenericSwitcher::ConnectEvent::TRY_CONNECT}));
}

TEST_F(MainMenu, PlaySendsPlayToTheShell)
{
    Start();
    Click(View().GetPlayButton());
    EXPECT_EQ(ShellTypes(), std::vector<CStringId>{PlayGameEvent::PLAY});
}

// The quit dialog opens on the back key and refuses to close until it has slid in (0.5 s here).
TEST_F(MainMenu, TheBackKeyClosesTheQuitDialogOnlyOnceItHasSlidIn)
{
    struct SCase
    {
        float secondPressAfter;
        bool openAfterwards;
    };
    // The slide takes 0.5 s, so second presses after 0, 0.2 and 0.45 s come too early and are
    // refused, and only the one after 0.6 s closes the dialog.
    const SCase cases[] = {{0.0f, true}, {0.2f, true}, {0.45f, true}, {0.6f, false}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.secondPressAfter);
        Start();
        Back();
        QuitGameView* quit = Top<QuitGameView>();
        ASSERT_NE(quit, nullptr) << "the first press opens the quit dialog";
        EXPECT_FALSE(quit->IsClosing()) << "the press that opened it leaves it open";
        Frames(test.secondPressAfter);
        Back();
        // A full second is more than the 0.5 s slide-out needs, so a dialog that is still there
        // afterwards was not closing.
        Frames(1.0f);
        // Looked up again instead of using the pointer from above, since the dialog may have been
        // removed during the frames.
        EXPECT_EQ(Top<QuitGameView>() != nullptr, test.openAfterwards);
        EXPECT_EQ(Layer().GetStack().size(), test.openAfterwards ? 1u : 0u) << "one quit dialog at most";
        EXPECT_TRUE(ShellTypes().empty());
    }
}

TEST_F(MainMenu, QuitAsksTheShellToEndEvenWhileTheDialogSlidesIn)
{
    struct SCase
    {
        float clickAfter;
        bool closes;
    };
    // A click after 0.1 s falls within the 0.5 s slide-in: the request still goes out, but the
    // dialog stays. After 0.6 s the same click also closes it.
    for (const SCase& test : {SCase{0.1f, false}, SCase{0.6f, true}})
    {
        SCOPED_TRACE(test.clickAfter);
        Start();
        Back();
        Frames(test.clickAfter);
        Click(Top<QuitGameView>()->GetQuitButton());
        // Checked before any further frame runs, so the request must leave during the click and
        // not wait for the slide-out.
        EXPECT_EQ(ShellTypes(), std::vector<CStringId>{QuitGameEvent::QUIT_GAME});
        Frames(1.0f);
        EXPECT_EQ(Layer().GetStack().empty(), test.closes);
    }
}

TEST_F(MainMenu, ContinueClosesTheQuitDialogWithoutQuitting)
{
    Start();
    Back();
    // Waits past the 0.5 s slide-in, because the dialog refuses to close earlier.
    Frames(0.6f);
    Click(Top<QuitGameView>()->GetContinueButton());
    Frames(1.0f);
    EXPECT_FALSE(View().HasModalViews());
    EXPECT_TRUE(ShellTypes().empty());
}

TEST_F(MainMenu, ButtonsThatOpenADialogDoNothingWhileOneIsOpen)
{
    Start();
    Click(View().GetSettingsButton());
    ASSERT_NE(Top<MainMenuSettingsView>(), nullptr);
    Back();
    // The menu key and the settings button would each open the panel from rest. Here they follow
    // directly on the close, with no frame in between, and must open nothing.
    Dispatch(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::MENU_BUTTON));
    Click(View().GetSettingsButton());
    // The back key closed the panel; nothing else opened while it slid away.
    EXPECT_TRUE(Layer().GetStack().empty());
    // Once these frames have run the close is complete, so the menu key below can open the panel
    // again.
    Frames(0.5f);
    EXPECT_FALSE(View().HasModalViews());
    Dispatch(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::MENU_BUTTON));
    EXPECT_NE(Top<MainMenuSettingsView>(), nullptr) << "the menu key opens the settings";
}

// The panel's social-network button asks for the connection dialog only once the cameras have
// slid back (0.4 s); its close button never does.
TEST_F(MainMenu, TheSettingsPanelAsksForTheConnectionDialogAfterItsSlideOut)
{
    struct SCase
    {
        const char* button;
        bool connects;
    };
    for (const SCase& test : {SCase{"fb_disconnect", true}, SCase{"endlevelbutton", false}})
    {
        SCOPED_TRACE(test.button);
        Start();
        // Counts a request that is sent inside the menu, which is why the listener is on the
        // context's dispatcher and not on the communication.
        int requests = 0;
        module->GetContext()->GetEventDispatcher()->AddEventListener(ShowConnectionDialogEvent::SHOW_CONNECTION_DIALOG,
                                                                     [&requests](const Flash::Event&) { ++requests; });
        Click(View().GetSettingsButton());
        // Lets the cameras finish their 0.4 s slide-in, so that closing the panel has a full way
        // back to wait for.
        Frames(0.5f);
        MainMenuSettingsView* panel = Top<MainMenuSettingsView>();
        ASSERT_NE(panel, nullptr);
        EXPECT_LT(cameras.mBaseCamera.transformation.translation.x, 0.0f) << "a left panel moves the view left";
        Click(std::string(test.button) == "fb_disconnect" ? panel->GetConnectButton() : panel->GetCloseButton());
        // At 0.35 s the 0.4 s slide back is still running, so nothing may have been asked yet. The
        // next two steps bring it to 0.45 s, just past the end.
        Frames(0.35f);
        EXPECT_EQ(requests, 0);
        Frames(0.1f);
        EXPECT_EQ(requests, test.connects ? 1 : 0);
        // Disconnected: the request goes on to the shell and opens nothing in the menu.
        EXPECT_EQ(ShellTypes().size(), test.connects ? 2u : 0u);
        ClearShell();
    }
}

TEST_F(MainMenu, TheSettingsTogglesStartFromTheStoredSettingsAndAskTheShellToFlip)
{
    // Set to opposite values so that two crossed toggles would fail the checks on their starting
    // states.
    audio.sound = true;
    audio.music = false;
    Start();
    Click(View().GetSettingsButton());
    MainMenuSettingsView* panel = Top<MainMenuSettingsView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetSoundToggle()->GetButtonState());
    EXPECT_FALSE(panel->GetMusicToggle()->GetButtonState());
    // The order of the clicks is the order expected at the shell, so a toggle that sent the
    // other's event would fail.
    Click(panel->GetSoundToggle());
    Click(panel->GetMusicToggle());
    EXPECT_EQ(ShellTypes(),
              (std::vector<CStringId>{ToggleMutedEvent::TOGGLE_SOUND_MUTED, ToggleMutedEvent::TOGGLE_MUSIC_MUTED}));
}

// The connection dialog follows the states that arrive after it opened on "Connecting".
TEST_F(MainMenu, TheConnectionDialogFollowsTheStatesUntilADisconnection)
{
    struct SCase
    {
        const char* name;
        std::vector<int> states;
        FacebookConnexionView::EState shown;
    };
    // State 1 keeps "connecting", 2 means success, 4 failure and 8 no network, while 3, 5, 6, 7
    // and 9 change nothing. State 0 is final: in {0, 2} the later 2 no longer turns the dialog to
    // success.
    const SCase cases[] = {
        {"connecting, connected", {1, 2}, FacebookConnexionView::STATE_SUCCESS},
        {"disconnected, then connected", {0, 2}, FacebookConnexionView::STATE_DISCONNECTED},
        {"disconnected, then anything", {0, 1, 4, 8}, FacebookConnexionView::STATE_DISCONNECTED},
        {"session opened changes nothing", {3}, FacebookConnexionView::STATE_CONNECTING},
        {"failed", {1, 4}, FacebookConnexionView::STATE_FAILURE},
        {"no network", {8}, FacebookConnexionView::STATE_NO_NETWORK},
        {"backend states change nothing", {5, 6, 7, 9}, FacebookConnexionView::STATE_CONNECTING},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        Start(false);
        // Built with the menu's own locator and mediator map, so that its mediator hears the
        // states dispatched in the menu. The raw pointer is kept for the checks and is valid while
        // the dialog stays in the modal layer.
        auto* dialog =
            new FacebookConnexionView(module->GetMainMenuContext().GetLocator(),
                                      module->GetMainMenuContext().GetMediatorMap(), View().GetSceneObject());
        View().AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
            module->GetMainMenuContext().GetLocator(), module->GetMainMenuContext().GetMediatorMap(), dialog));
        dialog->ShowConnecting();
        for (int state : test.states)
            Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED,
                                                 static_cast<GenericSwitcher::ConnectionState>(state)));
        EXPECT_EQ(dialog->GetShownState(), test.shown);
        // Goes through all state objects, so the test fails if an earlier state remains visible
        // beside the current one.
        for (int i = 0; i < FacebookConnexionView::STATE_COUNT; ++i)
        {
            const auto state = static_cast<FacebookConnexionView::EState>(i);
            EXPECT_EQ(dialog->GetStateObject(state)->GetVisibility(),
                      state == test.shown ? CSceneObject::VISIBILITY_ALWAYS : CSceneObject::VISIBILITY_NEVER)
                << FacebookConnexionView::STATE_NAMES[i];
        }
    }
}

TEST_F(MainMenu, RetryAsksToConnectAgainAndLeavesTheDialogOpen)
{
    Start(false);
    auto* dialog = new FacebookConnexionView(module->GetMainMenuContext().GetLocator(),
                                             module->GetMainMenuContext().GetMediatorMap(), View().GetSceneObject());
    View().AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        module->GetMainMenuContext().GetLocator(), module->GetMainMenuContext().GetMediatorMap(), dialog));
    dialog->ShowFailure();
    // Waits past the 0.5 s slide-in. Before that a close would be refused anyway, and finding the
    // dialog still open after the retry would prove nothing.
    Frames(0.6f);
    Click(dialog->GetRetryButton());
    Frames(0.6f);
    EXPECT_EQ(ShellTypes(), std::vector<CStringId>{GenericSwitcher::ConnectEvent::TRY_CONNECT});
    // Compares with the original pointer, so a dialog closed and replaced by a new one would fail.
    EXPECT_EQ(Top<FacebookConnexionView>(), dialog);
    Click(dialog->GetCloseButton());
    Frames(1.0f);
    EXPECT_FALSE(View().HasModalViews());
}

// A login that never ends or a backend that never answers leaves "Connecting" with no outcome:
// the dialog turns to its failure text after its time-out, logged, and still shows an outcome
// that comes later.
TEST_F(MainMenu, ConnectingWithoutAnOutcomeShowsTheFailureAfterItsTimeOut)
{
    Start(false);
    // The menu's own timers, which the shell advances while it is shown.
    Flash::TimerManager& timers = module->GetScreenLife()->Timers();
    auto* dialog = new FacebookConnexionView(module->GetMainMenuContext().GetLocator(),
                                             module->GetMainMenuContext().GetMediatorMap(), View().GetSceneObject());
    View().AddModalView(Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(
        module->GetMainMenuContext().GetLocator(), module->GetMainMenuContext().GetMediatorMap(), dialog));
    dialog->ShowConnecting();
    // Taken from the view's own constant, so the waits below follow it when the time-out changes.
    const float timeout = FacebookConnexionView::CONNECTING_TIMEOUT_SECONDS;
    struct SStep
    {
        const char* what;
        // The connection state that arrives first, or -1.
        int state;
        // How long the timers run after the state, if there is one, has arrived.
        float seconds;
        FacebookConnexionView::EState shown;
    };
    // With a time-out of T, the first step waits T - 1 s. The second restarts the wait and lets
    // another T - 1 s pass, so the dialog is still connecting 2T - 2 s after it opened. One more
    // second completes T since the restart and gives the failure. The last step waits 2T s to show
    // that success is not overwritten by a further time-out.
    const SStep steps[] = {
        {"opened, not yet timed out", -1, timeout - 1.0f, FacebookConnexionView::STATE_CONNECTING},
        {"connecting again starts the wait anew", 1, timeout - 1.0f, FacebookConnexionView::STATE_CONNECTING},
        {"no outcome in time", -1, 1.0f, FacebookConnexionView::STATE_FAILURE},
        {"a late outcome", 2, timeout * 2.0f, FacebookConnexionView::STATE_SUCCESS},
    };
    LogCapture log;
    CTimer frame;
    for (const SStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.state >= 0)
            Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED,
                                                 static_cast<GenericSwitcher::ConnectionState>(step.state)));
        // Only the timer manager is advanced, in steps of 0.5 s; the context and the animations
        // stand still, so nothing but the timers can change the state.
        for (float waited = 0.0f; waited < step.seconds - 0.001f; waited += 0.5f)
        {
            frame.Advance(0.5f);
            timers.Update(frame);
        }
        EXPECT_EQ(dialog->GetShownState(), step.shown);
        EXPECT_EQ(dialog->GetStateObject(step.shown)->GetVisibility(), CSceneObject::VISIBILITY_ALWAYS);
    }
    // A single error over all four steps: neither the wait that was restarted nor the time after
    // the success may log another.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(log.Contains("no outcome of the connection"));
    // The dialog waits on the player from here: it stays until closed.
    EXPECT_EQ(Top<FacebookConnexionView>(), dialog);
    // Before the timer manager it uses.
    module.reset();
}

namespace
{
// The shell's root view with the map's settings panel mapped to its mediator.
class MapSettings : public ::testing::Test
{
protected:
    // MainMenuSystems is called while the members are still being constructed. It takes the
    // address of input, which works because input is declared before coreSystems.
    MapSettings() : cameras(Math::CVector2i(540, 960)), coreSystems(MainMenuSystems())
    {
        // The services are registered and the mediators mapped before the view is created at the
        // end, so they can be resolved from its construction on.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<GorvaneCameras, GorvaneCameras>(&cameras);
        locator.RegisterUnmanagedSingleton<IAssetManager, MenuAssets>(&assets);
        locator.RegisterUnmanagedSingleton<IAudioHandler, Audio>(&audio);
        mediators.MapView<MapSettingsView, MapSettingsViewMediator>();
        // Needed by the test that opens the no-network dialog, which is a view of this type.
        mediators.MapView<FacebookConnexionView, FacebookConnexionViewMediator>();
        view = std::make_unique<GrellView>(locator, mediators, coordinator);
    }
    ~MapSettings() override { view.reset(); }
    CoreSystems::SSystems MainMenuSystems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(540, 960);
        systems.sceneObjectInputManager = &input;
        return systems;
    }
    // Uses the same 0.05 s steps as the menu's fixture, but updates the shell's root view in place
    // of a module's context.
    void Frames(float seconds)
    {
        for (float done = 0.0f; done < seconds - 0.001f; done += 0.05f)
        {
            timer.Advance(0.05f);
            CSceneObjectAnimations::Update(view->GetSceneObject(), 0.05f);
            view->Update(timer);
        }
    }
    // Null when no dialog is open or when the top one is not the settings panel.
    MapSettingsView* Panel() const
    {
        return dynamic_cast<MapSettingsView*>(view->GetModalLayerView().GetTopModalView());
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    ModalViewCoordinator coordinator;
    GenericSwitcher::SceneObjectInputManager input;
    GorvaneCameras cameras;
    CoreSystems coreSystems;
    MenuAssets assets;
    Audio audio;
    CTimer timer;
    std::unique_ptr<GrellView> view;
};
} // namespace

// Leaving runs the opener's callback once the cameras have slid back (0.4 s); the other ways
// out never run it.
TEST_F(MapSettings, OnlyTheLeaveButtonRunsTheCallbackAndOnlyAfterTheSlideBack)
{
    struct SCase
    {
        const char* name;
        // 0 and 1 click the panel's leave and back buttons; 2 and 3 send the menu and back keys
        // through the dispatcher.
        int way;
        int leaves;
    };
    const SCase cases[] = {{"leave button", 0, 1}, {"back button", 1, 0}, {"menu key", 2, 0}, {"back key", 3, 0}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        int leaves = 0;
        // One view serves all four cases, so each has to end with the panel gone. Otherwise the
        // next call would find a dialog open and open nothing.
        view->ShowSettingsDialog([&leaves]() { ++leaves; });
        MapSettingsView* panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(view->GetSettingsDialog()->GetView(), panel);
        Frames(0.5f);
        EXPECT_TRUE(panel->GetSoundToggle()->GetButtonState());
        if (test.way == 0)
            Click(panel->GetLeaveButton());
        else if (test.way == 1)
            Click(panel->GetBackButton());
        else if (test.way == 2)
            dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::MENU_BUTTON));
        else
            dispatcher.DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
        // 0.35 s into the 0.4 s slide back, the callback must not have run, whichever way the
        // panel was closed.
        Frames(0.35f);
        EXPECT_EQ(leaves, 0);
        EXPECT_TRUE(view->HasModalViews()) << "the panel is on screen while the cameras slide back";
        // Reaches 0.45 s, just past the slide, where the leave button's callback is due.
        Frames(0.1f);
        EXPECT_EQ(leaves, test.leaves);
        // The callback is checked before the removal of the panel, which is only required to be
        // complete after these two further steps.
        Frames(0.1f);
        EXPECT_FALSE(view->HasModalViews());
        // An exact comparison: the cameras must return to zero itself, so that no offset builds up
        // from one panel to the next.
        EXPECT_EQ(cameras.mBaseCamera.transformation.translation.x, 0.0f);
    }
}

TEST_F(MapSettings, SettingsWhileADialogIsOpenOpenNothing)
{
    view->ShowNoNetworkDialog();
    ASSERT_NE(dynamic_cast<FacebookConnexionView*>(view->GetModalLayerView().GetTopModalView()), nullptr);
    EXPECT_EQ(dynamic_cast<FacebookConnexionView*>(view->GetModalLayerView().GetTopModalView())->GetShownState(),
              FacebookConnexionView::STATE_NO_NETWORK);
    view->ShowSettingsDialog([]() {});
    EXPECT_EQ(view->GetModalLayerView().GetStack().size(), 1u);
    // No handle is kept for a panel that was refused, so the shell cannot mistake it for an open
    // one.
    EXPECT_TRUE(view->GetSettingsDialog().IsNull());
}

TEST_F(MapSettings, SettingsWhileADialogOfTheScreenIsOpenOpenNothing)
{
    locator.RegisterUnmanagedSingleton<ModalViewCoordinator, ModalViewCoordinator>(&coordinator);
    // The screen's layer shares the coordinator.
    coordinator.ModalViewAdded();
    view->ShowSettingsDialog([]() {});
    EXPECT_TRUE(view->GetModalLayerView().GetStack().empty());
    // Takes back the one dialog counted above. With the count at zero again the same call opens
    // the panel, which shows that the count alone was blocking it.
    coordinator.ModalViewRemoved();
    view->ShowSettingsDialog([]() {});
    EXPECT_NE(Panel(), nullptr);
}

// Closed before the cameras moved, the panel is taken off within the close and still leaves.
TEST_F(MapSettings, APanelLeftBeforeTheCamerasMovedLeavesAtOnce)
{
    int leaves = 0;
    view->ShowSettingsDialog([&leaves]() { ++leaves; });
    ASSERT_NE(Panel(), nullptr);
    // Clicked without a single frame since the opening, so the cameras have no way to slide back.
    // The panel is looked up afresh and not kept, as it is removed within this click.
    Click(Panel()->GetLeaveButton());
    EXPECT_EQ(leaves, 1);
    // Runs longer than the 0.4 s slide, to show that the callback is not called a second time
    // later.
    Frames(0.5f);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(view->HasModalViews());
}

TEST_F(MainMenu, TheMenuPanelClosedBeforeTheCamerasMovedStillAsksForTheConnectionDialog)
{
    Start();
    int requests = 0;
    module->GetContext()->GetEventDispatcher()->AddEventListener(ShowConnectionDialogEvent::SHOW_CONNECTION_DIALOG,
                                                                 [&requests](const Flash::Event&) { ++requests; });
    Click(View().GetSettingsButton());
    // No frame separates the opening from this click, so there is no slide-out to wait for and the
    // request has to go out within the click.
    Click(Top<MainMenuSettingsView>()->GetConnectButton());
    EXPECT_EQ(requests, 1);
}
