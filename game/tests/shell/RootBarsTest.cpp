/*
 * Drives the top bar, the bottom bar and the spinner through their mediators, with scenes built in
 * code and nothing drawn. A test changes a model or dispatches an event, then reads the view's
 * strings, visibility and animations, or clicks a button and compares the lines gathered in heard.
 * The spinner's overlapping synchronisations run as a table of short step strings. The last tests
 * put the bars inside the root view, first one built by hand and then the one of the shell's own
 * context.
 */
#include "ShellFixture.h"
#include "app/CoreSystems.h"
#include "app/GorvaneCameras.h"
#include "app/IAssetManager.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CReachability.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/FakeShellModule.h"
#include "gametest/SceneTree.h"
#include "gametest/StillTrack.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/input/SceneObjectInputManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/ModalViewCoordinator.h"
#include "shell/IModule.h"
#include "shell/event/AppointmentTickEvent.h"
#include "shell/event/CurrencyBalanceChangedEvent.h"
#include "shell/event/SynchroniseWithServerEvent.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/GameStateTrackingModel.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/Message.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/service/DerarServiceSynchronisationEvent.h"
#include "shell/view/GrellView.h"
#include "shell/view/bars/BottomBarView.h"
#include "shell/view/bars/BottomBarViewMediator.h"
#include "shell/view/bars/SpinnerView.h"
#include "shell/view/bars/SpinnerViewMediator.h"
#include "shell/view/bars/TopBarView.h"
#include "shell/view/bars/TopBarViewMediator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The bars' scenes, built in code with the parts the views look up and both slides on the
// root, on one layer as the bundle's scenes have them.
class BarsTestAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }

    // Builds a new tree on every call: a root named after the id, one child for each name listed
    // for that id, and the two slides. An id outside the three known ones gets a root with slides
    // but no children, so a part that a view newly looks up has to be added to the lists here.
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        CSceneObject* root = new CSceneObject(nullptr, -1, 0);
        root->SetName(id);
        std::vector<const char*> names;
        if (id == CStringId("TopBarView"))
            names = {"HudBase",         "AddLivesInputButton",        "LivesText",        "LivesTimer",
                     "AddLivesButton",  "AddSoftCurrencyInputButton", "SoftCurrencyText", "AddHardCurrencyInputButton",
                     "HardCurrencyText"};
        else if (id == CStringId("BottomBarView"))
            names = {"ShowSettingsButton", "ShowMessagesButton"};
        else if (id == CStringId("SpinnerView"))
        {
            names = {"Syncing", "Success", "Failure"};
            // The spinner's place in its scene. The root view test counts from it: with the camera
            // at -300 it expects 460 - 300 = 160.
            root->GetTransformation().translation.x = 460.0f;
        }
        for (const char* name : names)
            SceneTree::Add(root, name);
        // Both tracks last 0.3, and the time steps in the tests are chosen around that: after 0.2
        // a slide is still running, after 0.4 it is over. Changing the length means changing those
        // steps as well.
        for (const char* track : {"SlideIn", "SlideOut"})
            CSceneObjectAnimations::AddAnimation(root, CStringId(track), new StillTrack(0.3f))->clock.loopCount = 0;
        return SP<ManagedSceneObject>(new SceneTree(root));
    }

    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// The shell's models and a dispatcher that records what the bars send.
class RootBars : public ::testing::Test
{
protected:
    // The constructor registers what the mediators resolve, so it has to be complete before a test
    // builds its first MediatedView. The models start at their defaults; a test sets the values it
    // needs.
    RootBars() : coreSystems(MakeSystems())
    {
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&coreSystems);
        locator.RegisterUnmanagedSingleton<IAssetManager, BarsTestAssets>(&assets);
        locator.RegisterSingleton<ILifeModel, LifeModel>();
        locator.RegisterSingleton<CurrencyModel, CurrencyModel>();
        locator.RegisterSingleton<ILevelsModel, LevelsModel>();
        locator.RegisterSingleton<GameStateTrackingModel, GameStateTrackingModel>();
        locator.RegisterSingleton<ModuleModel, ModuleModel>();
        locator.RegisterSingleton<MessagesModel, MessagesModel>();
        mediators.MapView<TopBarView, TopBarViewMediator>();
        mediators.MapView<SpinnerView, SpinnerViewMediator>();
        mediators.MapView<BottomBarView, BottomBarViewMediator>();
        // Heard() has to know every type in this list. It names the first six and takes whatever
        // is left for "no network", so a type added here without a branch there would be recorded
        // under that name.
        for (const CStringId* type :
             {&PaymentViewEvent::SHOW_BUY_LIVES_VIEW, &PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY,
              &PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY, &ShowMessagesViewEvent::SHOW_MESSAGES_VIEW,
              &ShowSettingsViewEvent::SHOW_SETTINGS_VIEW, &SynchroniseWithServerEvent::TRY_SYNCHRONISE,
              &ConnectionViewEvent::NO_NETWORK})
            dispatcher.AddEventListener(*type, [this](const Flash::Event& event) { Heard(event); });
    }
    // Runs even when an assertion has ended a test early. Reachability is global and would
    // otherwise stay off for later tests, and the reset lets go of the models while the dispatcher
    // and the other members still exist.
    ~RootBars() override
    {
        Network::SetReachabilitySetting(true);
        locator.Reset();
    }

    // Static because the constructor's initialiser list calls it, at a time when the members
    // declared after coreSystems do not exist yet.
    static CoreSystems::SSystems MakeSystems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(540, 960);
        return systems;
    }

    // Writes each event as one word, so that a test can compare kinds and order in a single
    // vector. A payment event with a placement gets the placement's text after a space, as in
    // "soft In,,12".
    void Heard(const Flash::Event& event)
    {
        // Null for the events of other classes, which are then recorded as the bare word.
        const auto* payment = dynamic_cast<const PaymentViewEvent*>(&event);
        std::string line = event.GetType() == PaymentViewEvent::SHOW_BUY_LIVES_VIEW               ? "lives"
                           : event.GetType() == PaymentViewEvent::SHOW_PAYMENT_VIEW_SOFT_CURRENCY ? "soft"
                           : event.GetType() == PaymentViewEvent::SHOW_PAYMENT_VIEW_HARD_CURRENCY ? "hard"
                           : event.GetType() == ShowMessagesViewEvent::SHOW_MESSAGES_VIEW         ? "messages"
                           : event.GetType() == ShowSettingsViewEvent::SHOW_SETTINGS_VIEW         ? "settings"
                           : event.GetType() == SynchroniseWithServerEvent::TRY_SYNCHRONISE       ? "synchronise"
                                                                                                  : "no network";
        if (payment != nullptr && payment->productPlacement)
            line += std::string(" ") + payment->productPlacement->GetText().Get();
        heard.push_back(line);
    }

    // Sends the release straight to the button's input, with no touch position, so a button can be
    // clicked while its bar is hidden. A null button fails the test but ends this helper alone;
    // the calling test carries on.
    static void Click(GenericSwitcher::ButtonViewController* button)
    {
        ASSERT_NE(nullptr, button);
        CAppTouch touch;
        button->GetInput()->DispatchEvent(Flash::TouchEvent(touch, CTouchButton::BUTTON_UP));
    }

    static bool IsEnabled(GenericSwitcher::ButtonViewController* button)
    {
        return button->GetInput()->GetTouchButton().state != CButtonLogic::STATE_DISABLED;
    }

    // Looks at the object's own visibility and not at its parents', so a mark inside a hidden
    // spinner can still count as shown.
    static bool IsShown(const CSceneObject* object)
    {
        return object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }

    // For events that carry no data. CurrencyBalanceChangedEvent carries the balances, so its test
    // dispatches it directly.
    void Dispatch(const CStringId& type) { dispatcher.DispatchEvent(Flash::Event(type)); }

    // The dispatcher, the core systems and the assets are registered unmanaged and have to outlive
    // the locator, which is why they are declared before it.
    Flash::EventDispatcher dispatcher;
    CoreSystems coreSystems;
    BarsTestAssets assets;
    Robotlegs::ServiceLocator locator;
    Robotlegs::MediatorMap mediators;
    std::vector<std::string> heard;
};

TEST_F(RootBars, LivesTimerShowsTheClockOfTheNextLifeOrFull)
{
    // In the second row 754.9 is cut to 754 seconds, which is 12 * 60 + 34 and reads 12:34. In the
    // third, 3600 seconds is exactly one hour, and the hours field appears. One bar goes through
    // the rows in order, so each row also checks the change from the state before it.
    const struct
    {
        unsigned int lives;
        float seconds;
        bool full;
        const char* clock;
        bool canBuyLives;
    } cases[] = {
        {5, 0.0f, true, "", false},
        // Truncated to whole seconds; hours appear only from one hour on.
        {3, 754.9f, false, "12:34", true},
        {0, 3600.0f, false, "01:00:00", true},
        {4, 0.5f, false, "00:00", true},
        // A clock run past its end never wraps to a huge count of hours.
        {4, -3.0f, false, "00:00", true},
    };
    Robotlegs::MediatedView<TopBarView> bar(locator, mediators);
    ILifeModel& lives = *locator.Resolve<ILifeModel>();
    // With a maximum of 5, the first row is the full one.
    lives.SetMaxLives(5);
    for (const auto& c : cases)
    {
        lives.SetLives(c.lives);
        lives.SetTimeToNextRegeneration(c.seconds);
        // Sent after both setters, so that the bar works out its timer from this row's values.
        Dispatch(AppointmentTickEvent::TICK);
        EXPECT_EQ(c.full, bar->IsLivesTimerFull()) << c.lives << " " << c.seconds;
        EXPECT_STREQ(c.clock, bar->GetLivesTimerString()) << c.seconds;
        // The mark and the button are two separate parts: the mark's visibility and the button's
        // enabled state are checked on their own.
        EXPECT_EQ(!c.full, IsShown(bar->GetAddLivesMark())) << c.lives;
        EXPECT_EQ(c.canBuyLives, IsEnabled(bar->GetAddLivesButton())) << c.lives;
        EXPECT_EQ(std::to_string(c.lives), bar->GetLivesString());
    }
}

TEST_F(RootBars, BalancesArePlainUnsignedNumbers)
{
    // Set before the bar exists, so the 7 shows that a new bar takes its first figures from the
    // model. The hard balance is left alone and reads 0.
    locator.Resolve<CurrencyModel>()->SetSoftCurrencyBalance(7);
    Robotlegs::MediatedView<TopBarView> bar(locator, mediators);
    EXPECT_STREQ("7", bar->GetSoftCurrencyString());
    EXPECT_STREQ("0", bar->GetHardCurrencyString());
    // The model still holds 7 and 0 here, so the new strings must come from the event. 4294967295
    // is the largest 32-bit unsigned number; treated as signed it would show as -1.
    dispatcher.DispatchEvent(CurrencyBalanceChangedEvent(CurrencyBalanceChangedEvent::CHANGED, 1234567, 4294967295u));
    EXPECT_STREQ("1234567", bar->GetSoftCurrencyString());
    EXPECT_STREQ("4294967295", bar->GetHardCurrencyString());
}

// The placement's text begins with where the player is and ends with the last played level, 12.
TEST_F(RootBars, TopBarTapsAskForTheShopsPlacedWhereThePlayerIs)
{
    Robotlegs::MediatedView<TopBarView> bar(locator, mediators);
    static_cast<LevelsModel*>(locator.Resolve<ILevelsModel>())->SetLastPlayedLevelId(12);
    Click(bar->GetAddLivesButton());
    // Changed between the clicks: the first one still reports "Map", the two after it "In".
    locator.Resolve<GameStateTrackingModel>()->SetGameState(GameStateTrackingModel::GAME_STATE);
    Click(bar->GetAddSoftCurrencyButton());
    Click(bar->GetAddHardCurrencyButton());
    EXPECT_EQ((std::vector<std::string>{"lives Map,,12", "soft In,,12", "hard In,,12"}), heard);
}

// Inputs at one depth are offered a touch latest made first: the bar's base, as large as the
// bar, must come after its buttons or it takes every tap meant for them.
TEST_F(RootBars, TopBarButtonsAreOfferedTouchesBeforeTheBarBehindThem)
{
    GenericSwitcher::SceneObjectInputManager manager;
    // Set before the bar is built, because the inputs register with the manager as they are made.
    GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(&manager);
    {
        // The inner block destroys the bar, and its inputs with it, while the manager is still in
        // place.
        Robotlegs::MediatedView<TopBarView> bar(locator, mediators);
        const CVector<GenericSwitcher::SceneObjectInputManager::SceneObjectInputInfo>& inputs =
            manager.GetRegisteredInputs();
        // Gives the input's index in the list of registered inputs, where a higher index means
        // made later, or -1 if no object of that name has an input.
        const auto madeAt = [&](const char* name)
        {
            for (int i = 0; i < inputs.GetSize(); ++i)
            {
                if (inputs[i].sceneObject->GetName() == CStringId(name))
                    return i;
            }
            return -1;
        };
        // Without this a missing base would give -1, and any registered button would pass the
        // comparison below.
        ASSERT_NE(-1, madeAt("HudBase"));
        for (const char* button : {"AddLivesInputButton", "AddSoftCurrencyInputButton", "AddHardCurrencyInputButton"})
            EXPECT_GT(madeAt(button), madeAt("HudBase")) << button;
    }
    // The manager is a local, so the static pointer is cleared before it goes out of scope.
    GenericSwitcher::SceneObjectInput::SetSceneObjectInputManager(nullptr);
}

TEST_F(RootBars, TopBarSlidesOnlyOnAChangeOfState)
{
    Robotlegs::MediatedView<TopBarView> bar(locator, mediators);
    CSceneObject* object = bar->GetSceneObject();
    EXPECT_FALSE(IsShown(object));
    // Hiding a bar that has not been shown yet has to leave it hidden and not bring it into view
    // for a slide out.
    Dispatch(TopBarEvent::HIDE_TOP_BAR);
    EXPECT_FALSE(IsShown(object));
    Dispatch(TopBarEvent::SHOW_TOP_BAR);
    EXPECT_TRUE(IsShown(object));
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(object, CStringId("SlideIn")));
    // Moves the slide off zero; a restart by the second SHOW_TOP_BAR would put its time back to 0.
    CSceneObjectAnimations::Update(object, 0.1f);
    Dispatch(TopBarEvent::SHOW_TOP_BAR);
    // Not started again: the slide goes on from where it was.
    EXPECT_FLOAT_EQ(0.1f,
                    object->GetComponent<CSceneObjectAnimations>()->GetAnimation(CStringId("SlideIn"))->clock.time);
    Dispatch(TopBarEvent::HIDE_TOP_BAR);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlaying(object, CStringId("SlideOut")));
    // The slide moves it away; it stays visible.
    EXPECT_TRUE(IsShown(object));
    // The view's own state changes as soon as the event arrives, before the slide has moved at
    // all.
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(RootBars, BottomBarComesOnlyOnTheMapAndShowsMessagesWhileThereAreAny)
{
    MessagesModel& messages = *locator.Resolve<MessagesModel>();
    Robotlegs::MediatedView<BottomBarView> bar(locator, mediators);
    EXPECT_FALSE(IsShown(bar->GetMessagesButtonObject()));
    ModuleModel& modules = *locator.Resolve<ModuleModel>();
    // The same event is refused under this module and accepted under MapModule, so it is the
    // current module that decides.
    modules.SetCurrentModule(SP<IModule>(new NamedModule("MainMenuModule")));
    Dispatch(BottomBarEvent::SHOW_BOTTOM_BAR);
    EXPECT_FALSE(bar->IsShown());
    modules.SetCurrentModule(SP<IModule>(new NamedModule("MapModule")));
    Dispatch(BottomBarEvent::SHOW_BOTTOM_BAR);
    EXPECT_TRUE(bar->IsShown());
    Dispatch(BottomBarEvent::HIDE_BOTTOM_BAR);
    EXPECT_FALSE(bar->IsShown());

    // The bar is hidden at this point. The messages button follows the model all the same, so it
    // is already right when the bar next comes up.
    messages.AddMessage(SP<Message>(new Message(0, "life", "Ann", "", "", 7)));
    EXPECT_TRUE(IsShown(bar->GetMessagesButtonObject()));
    messages.RemoveMessageById(messages.GetMessages()[0]->GetId());
    EXPECT_FALSE(IsShown(bar->GetMessagesButtonObject()));

    // The bar and its messages button are both hidden by now. Click() does not depend on that, so
    // these lines check which events the buttons send, not whether a finger could reach them.
    Click(bar->GetSettingsButton());
    Click(bar->GetMessagesButton());
    EXPECT_EQ((std::vector<std::string>{"settings", "messages"}), heard);
}

// Steps: the synchronisation's letter (Level, Collaboration, Messages, Balance) and what
// happens to it: + started, = complete, ! failed.
struct SSpinnerCase
{
    // Two characters to a step and one space between steps; the loop in the test relies on that
    // spacing.
    const char* steps;
    const char* mark; // what the spinner shows at the end: "none", "syncing", "success", "failure"
    // Whether SlideOut is still playing after the last step, which means that the last running
    // synchronisation has ended.
    bool slidingOut;
    // How often SlideIn went from not playing to playing during the steps.
    int slideIns;
};

// Every case gets a fixture of its own, and so a new spinner that remembers nothing from the case
// before.
class SpinnerCycles : public RootBars, public ::testing::WithParamInterface<SSpinnerCase>
{
};

TEST_P(SpinnerCycles, OneCycleCoversEveryOverlap)
{
    Robotlegs::MediatedView<SpinnerView> spinner(locator, mediators);
    CSceneObject* object = spinner->GetSceneObject();
    // Fetched once and read again at each step to see when the slide starts.
    CSceneObjectAnimation* slideIn = object->GetComponent<CSceneObjectAnimations>()->GetAnimation(CStringId("SlideIn"));
    int slideIns = 0;
    const std::map<char, const CStringId*> started = {
        {'L', &DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED},
        {'C', &DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_STARTED},
        {'M', &DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED},
        {'B', &DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED}};
    const std::map<char, const CStringId*> complete = {
        {'L', &DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE},
        {'C', &DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_COMPLETE},
        {'M', &DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_COMPLETE},
        {'B', &DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE}};
    const std::map<char, const CStringId*> failed = {
        {'L', &DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED},
        {'C', &DerarServiceSynchronisationEvent::COLLABORATION_SYNCHRONISATION_FAILED},
        {'M', &DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED},
        {'B', &DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_FAILED}};
    const std::string steps = GetParam().steps;
    // Goes from letter to letter, skipping the space: "L+ B+ L= B!" is read at 0, 3, 6 and 9. The
    // test on i + 1 makes sure that the sign after the letter exists.
    for (size_t i = 0; i + 1 < steps.size(); i += 3)
    {
        const char which = steps[i];
        const char what = steps[i + 1];
        // Any sign other than + or = selects the failures, while an unknown letter makes at()
        // throw and so fails the test.
        const auto& table = what == '+' ? started : what == '=' ? complete : failed;
        const bool wasRunning = slideIn->clock.state == CAnimation::STATE_PLAYING;
        Dispatch(*table.at(which));
        // Counts the change from not playing to playing, so a restart of a slide that is still
        // running goes unnoticed. The longest case has four steps, 0.2 in all, so a slide of 0.3
        // cannot run out within a case.
        if (!wasRunning && slideIn->clock.state == CAnimation::STATE_PLAYING)
            ++slideIns;
        // Each step is a frame apart: a running slide moves on.
        CSceneObjectAnimations::Update(object, 0.05f);
    }
    // Should more than one mark be shown, failure wins over success and success over syncing.
    const std::string mark = IsShown(spinner->GetFailureMark())   ? "failure"
                             : IsShown(spinner->GetSuccessMark()) ? "success"
                             : IsShown(spinner->GetSyncingMark()) ? "syncing"
                                                                  : "none";
    // Without a start the spinner itself is hidden and its marks may be in any state, so they are
    // ignored and the result counts as "none".
    const bool anyStart = steps.find('+') != std::string::npos;
    EXPECT_EQ(GetParam().mark, anyStart ? mark : std::string("none")) << steps;
    // A spinner that has started is expected to be visible even while sliding out, since the cases
    // end before that slide does.
    EXPECT_EQ(anyStart, IsShown(object)) << steps;
    EXPECT_EQ(GetParam().slidingOut, CSceneObjectAnimations::IsPlaying(object, CStringId("SlideOut"))) << steps;
    EXPECT_EQ(GetParam().slideIns, slideIns) << steps;
}

// In "L+ M+ M!" the level is still running at the end, so the mark stays at syncing and nothing
// slides out, although one failure has already come in. In "L+ B+ L= B!" the slide out waits for
// the balance, the last one running.
INSTANTIATE_TEST_SUITE_P(RootBars, SpinnerCycles,
                         ::testing::Values(
                             // Level and balance overlap; the balance fails last.
                             SSpinnerCase{"L+ B+ L= B!", "failure", true, 1}, SSpinnerCase{"L+ L=", "success", true, 1},
                             SSpinnerCase{"L+ M+ M!", "syncing", false, 1},
                             // A failure ends its cycle only: the next one can succeed.
                             SSpinnerCase{"C+ C! C+ C=", "success", true, 1},
                             // Ends with nothing running change nothing.
                             SSpinnerCase{"L=", "none", false, 0}, SSpinnerCase{"B!", "none", false, 0},
                             // A stray failure before a cycle does not fail it.
                             SSpinnerCase{"B! L+ L=", "success", true, 1}));

TEST_F(RootBars, SpinnerHidesAfterItsSlideOutAndAStartDuringItKeepsItThere)
{
    Robotlegs::MediatedView<SpinnerView> spinner(locator, mediators);
    CSceneObject* object = spinner->GetSceneObject();
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED);
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_COMPLETE);
    // Leaves the slide out unfinished, at 0.1 of its 0.3, so that the next start has something to
    // interrupt.
    CSceneObjectAnimations::Update(object, 0.1f);
    Dispatch(DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_STARTED);
    EXPECT_FALSE(CSceneObjectAnimations::IsPlaying(object, CStringId("SlideOut")));
    // Longer than any slide here: a slide out that was still pending would end now and hide the
    // spinner.
    CSceneObjectAnimations::Update(object, 1.0f);
    EXPECT_TRUE(IsShown(object));
    EXPECT_TRUE(IsShown(spinner->GetSyncingMark()));
    Dispatch(DerarServiceSynchronisationEvent::BALANCE_SYNCHRONISATION_COMPLETE);
    // Counted from the start of the new slide out, 0.2 is short of its 0.3 and the next step, 0.4
    // in all, is past it. The spinner may disappear only at the end.
    CSceneObjectAnimations::Update(object, 0.2f);
    EXPECT_TRUE(IsShown(object));
    CSceneObjectAnimations::Update(object, 0.2f);
    EXPECT_FALSE(IsShown(object));
}

TEST_F(RootBars, TapOnTheFailureMarkRetriesOnlyWhenIdleAndReportsNoNetwork)
{
    Robotlegs::MediatedView<SpinnerView> spinner(locator, mediators);
    GenericSwitcher::ButtonViewController* failure = spinner->GetFailureButton();
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED);
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_FAILED);
    EXPECT_TRUE(IsEnabled(failure));
    // A new synchronisation is running, so the tap that follows must not ask for another; heard
    // stays empty.
    Dispatch(DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_STARTED);
    Click(failure);
    EXPECT_TRUE(heard.empty());
    Dispatch(DerarServiceSynchronisationEvent::MESSAGES_SYNCHRONISATION_FAILED);
    // Offline, the tap reports the missing network and the button stays enabled, so the player can
    // try again once connected.
    Network::SetReachabilitySetting(false);
    Click(failure);
    EXPECT_TRUE(IsEnabled(failure));
    Network::SetReachabilitySetting(true);
    // Back online, the tap asks for a synchronisation and disables the button, which keeps a
    // second tap from asking twice.
    Click(failure);
    EXPECT_FALSE(IsEnabled(failure));
    EXPECT_EQ((std::vector<std::string>{"no network", "synchronise"}), heard);
}

TEST_F(RootBars, RootViewHoldsTheBarsAndKeepsTheSpinnerInPlaceWhileTheCameraMoves)
{
    GorvaneCameras cameras(Math::CVector2i(540, 960));
    // The view is not handed the cameras directly, so they are registered before it is built for
    // it to reach them through the locator.
    locator.RegisterUnmanagedSingleton<GorvaneCameras, GorvaneCameras>(&cameras);
    ModalViewCoordinator coordinator;
    GrellView view(locator, mediators, coordinator);
    CSceneObject* root = view.GetSceneObject();
    // Asserted because the children are then fetched by index. Their order is fixed as well: top
    // bar, spinner, bottom bar.
    ASSERT_EQ(3, root->GetNumChildren());
    EXPECT_EQ(view.GetTopBar().GetSceneObject(), root->GetChild(0));
    EXPECT_EQ(view.GetSpinner().GetSceneObject(), root->GetChild(1));
    EXPECT_EQ(view.GetBottomBar().GetSceneObject(), root->GetChild(2));

    CSceneObject* spinner = view.GetSpinner().GetSceneObject();
    CTimer timer;
    cameras.mBaseCamera.transformation.translation.x = -300.0f;
    view.Update(timer);
    // The spinner's x is its place in the scene plus the camera's: 460 - 300 = 160. Moving along
    // with the camera keeps it at the same spot on the screen.
    EXPECT_FLOAT_EQ(160.0f, spinner->GetTransformation().translation.x);
    // The pop's pose keeps the place too.
    Dispatch(DerarServiceSynchronisationEvent::LEVEL_SYNCHRONISATION_STARTED);
    CSceneObjectAnimations::Update(spinner, 0.1f);
    // Writes the slide's pose into the object. A pose based on the scene's own x would put the
    // spinner back at 460.
    CSceneObjectAnimations::UpdateTransformation(spinner);
    EXPECT_FLOAT_EQ(160.0f, spinner->GetTransformation().translation.x);
    cameras.mBaseCamera.transformation.translation.x = 0.0f;
    view.Update(timer);
    // Back at exactly 460, so the camera's offset is added to the original place each time and
    // does not pile up over the updates.
    EXPECT_FLOAT_EQ(460.0f, spinner->GetTransformation().translation.x);
}

// The shell's own context: its root view builds the bars with the mediators it maps.
class ShellBars : public ShellFixture
{
};

TEST_F(ShellBars, TheRootViewsTopBarFollowsTheShellsModels)
{
    Start();
    GrellView* view = context->GetRootView();
    ASSERT_NE(nullptr, view);
    ILifeModel& lives = Get<ILifeModel>();
    lives.SetMaxLives(5);
    lives.SetLives(2);
    Get<CurrencyModel>().SetSoftCurrencyBalance(99);
    Get<CurrencyModel>().SetHardCurrencyBalance(3);
    // The test sends no event of its own before these checks: the bar has to follow the changes in
    // the models by itself.
    EXPECT_STREQ("2", view->GetTopBar().GetLivesString());
    EXPECT_STREQ("99", view->GetTopBar().GetSoftCurrencyString());
    EXPECT_STREQ("3", view->GetTopBar().GetHardCurrencyString());
    // Sent on the root dispatcher, which shows that the bars inside the shell's context hear
    // events dispatched there.
    rootDispatcher.DispatchEvent(Flash::Event(TopBarEvent::SHOW_TOP_BAR));
    EXPECT_TRUE(view->GetTopBar().IsShown());
}
} // namespace
