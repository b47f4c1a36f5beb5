/*
 * Feeds made-up SDL events to a CApplication and checks what reaches a fake game: life-cycle
 * events, touches, keys, typed text, URLs and frames. TestDelegate supplies a surface without GL
 * and a game that writes its calls to a shared log. The event tests launch, lay out the view,
 * clear that log, dispatch events and compare the log or the app's queues. The app instance is
 * global, so tests that call Launch finish with ApplicationWillTerminate, while those that call
 * Run leave the ending to it.
 */
#include "core/platform/COpenUrlSystem.h"
#include "core/platform/CTimePlatform.h"
#include "core/platform/IOpenUrlSystemCallback.h"
#include "core/platform/ITextInputCallback.h"
#include "coretest/TempFolder.h"
#include "platform/AppDelegate.h"
#include "platform/CApplication.h"
#include "platform/CIosApp.h"
#include "platform/CIosAppContainer.h"
#include "platform/CTextInputIos.h"
#include "platform/EAGLView.h"
#include "platform/GameViewController.h"
#include "platform/PopUpWrapper.h"
#include "platform/TextFieldDelegate.h"
#include "platformtest/FakeHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A delegate that launches the log-keeping game on a surface without GL.
class TestDelegate : public AppDelegate
{
public:
    // The scale is the number of drawable pixels per window point, which turns mouse positions
    // into touch positions.
    explicit TestDelegate(const CHostOptions& options, float scale = 1.0f) : AppDelegate(options), scale(scale) {}

protected:
    IQGLContextIOS* CreateContext() override
    {
        FakeContext* context = new FakeContext();
        context->scale = scale;
        return context;
    }
    CIosApp::FCreateApp GetCreateApp() override { return &FakeGame::Create; }

private:
    float scale;
};

SDL_Event WindowEvent(Uint8 which)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return event;
}

// The time stamp is fixed at 2500 milliseconds, so that a test can expect a touch at 2.5 seconds.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.timestamp = 2500;
    return event;
}

SDL_Event MouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Here x and y are fractions of the surface from 0 to 1, as SDL reports fingers, unlike the window
// points of the mouse helpers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the events SDL sends while a key is held down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Plain(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

class ApplicationTest : public ::testing::Test
{
protected:
    // The log and the fake game's settings are shared by all tests. Without this reset, an update
    // result of false left by one test would end the runs of the next.
    void SetUp() override
    {
        FakeGameLog().clear();
        FakeGame::UpdateResult() = true;
        FakeGame::Failure().clear();
        FakeGame::SupportedRotations() = SCREEN_ROTATION_ALL;
    }

    // Launches and lays out, so that the game has started and drawn its first frame.
    void Start(CApplication& application)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(application.Launch());
        CIosAppContainer::GetInstance();
        // Launch alone does not start the game. The first layout does, as the check below
        // confirms.
        delegateView()->LayoutSubviews();
        ASSERT_TRUE(CIosAppContainer::GetInstance()->IsGameInitialized());
        // Drops the calls made by starting up, so that a test sees only what its own events cause.
        FakeGameLog().clear();
    }

    EAGLView* delegateView() { return delegate.GetViewController()->GetView(); }

    std::vector<CTouch> DrainTouches()
    {
        std::vector<CTouch> touches;
        // Polls until the queue gives null, copying each touch at once so that the list does not
        // depend on the queue's storage.
        while (const CTouch* touch = CIosAppContainer::GetInstance()->PollEvents())
            touches.push_back(*touch);
        return touches;
    }

    // Scale 2 makes points and pixels differ, so a missing conversion shows: point (10, 20) must
    // arrive as pixel (20, 40).
    TestDelegate delegate{CHostOptions(), 2.0f};
};
} // namespace

TEST_F(ApplicationTest, LaunchMakesTheAppSetsTheFirstRotationAndStartsTheClock)
{
    CApplication application(delegate, false);
    ASSERT_TRUE(application.Launch());
    CIosApp* app = CIosAppContainer::GetInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetRotation(), SCREEN_ROTATION_0);
    EXPECT_TRUE(delegateView()->IsAnimating());
    EXPECT_TRUE(application.IsActive());
    // The become-active of the launch comes before the game exists and is not heard.
    EXPECT_TRUE(FakeGameLog().empty());
    delegate.ApplicationWillTerminate();
    EXPECT_EQ(CIosAppContainer::GetInstance(), nullptr);
}

TEST_F(ApplicationTest, LifeCycleEventsReachTheGameInThePlatformsOrder)
{
    // A case feeds window events in order, then compares the game's life-cycle calls and whether
    // the view's clock still runs.
    struct SCase
    {
        const char* name;
        std::vector<Uint8> feed;
        std::vector<std::string> events;
        bool animating;
    };
    // Number 0 goes with losing the focus, 3 with entering the background, 4 with leaving it and 1
    // with becoming active again. The platform's pairs must be complete: minimising an active
    // window gives 0 before 3, and focus straight from the background gives 4 before 1. An event
    // that changes no state, such as a second loss of focus, adds nothing.
    const SCase cases[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, {"Event 0"}, false},
        {"focus lost twice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {"Event 0"}, false},
        {"minimised after focus lost",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {"Event 0", "Event 3"},
         false},
        {"minimised while active", {SDL_WINDOWEVENT_MINIMIZED}, {"Event 0", "Event 3"}, false},
        {"restored and focused",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"Event 0", "Event 3", "Event 4", "Event 1"},
         true},
        {"restored without focus",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {"Event 0", "Event 3", "Event 4"},
         false},
        {"focused straight from the background",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"Event 0", "Event 3", "Event 4", "Event 1"},
         true},
        {"focus gained while active", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}, true},
        {"restored while never minimised", {SDL_WINDOWEVENT_RESTORED}, {}, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Each case launches its own application, so no state carries over from the case before.
        TestDelegate caseDelegate{CHostOptions()};
        CApplication application(caseDelegate, false);
        ASSERT_TRUE(application.Launch());
        caseDelegate.GetViewController()->GetView()->LayoutSubviews();
        FakeGameLog().clear();
        for (Uint8 which : test.feed)
            application.DispatchEvent(WindowEvent(which));
        // Picks out the life-cycle calls alone, since frames may be drawn in between.
        EXPECT_EQ(FakeGameCalls("Event"), test.events);
        EXPECT_EQ(caseDelegate.GetViewController()->GetView()->IsAnimating(), test.animating);
        // The comparison after termination takes the whole log, so that a frame drawn while
        // quitting would fail it.
        FakeGameLog().clear();
        caseDelegate.ApplicationWillTerminate();
        // Quitting: the clock stops, the game hears 2 and is released.
        const std::vector<std::string> expected = {"Event 2", "Release"};
        EXPECT_EQ(FakeGameLog(), expected);
    }
}

TEST_F(ApplicationTest, QuitAndCloseEndTheRunAndMemoryWarningsPassThrough)
{
    CApplication application(delegate, false);
    Start(application);
    // A memory warning reaches the game as number 7 and must not end the run.
    application.DispatchEvent(Plain(SDL_APP_LOWMEMORY));
    EXPECT_EQ(FakeGameCalls("Event"), std::vector<std::string>{"Event 7"});
    EXPECT_FALSE(application.IsQuitRequested());
    application.DispatchEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(application.IsQuitRequested());

    // The first application already has its quit request set, so SDL_QUIT needs a fresh one. This
    // one is not launched: the request is noted even without a game.
    CApplication other(delegate, false);
    other.DispatchEvent(Plain(SDL_QUIT));
    EXPECT_TRUE(other.IsQuitRequested());
    delegate.ApplicationWillTerminate();
}

TEST_F(ApplicationTest, TheLeftButtonIsOneFingerInDrawablePixels)
{
    CApplication application(delegate, false);
    Start(application);
    application.DispatchEvent(MouseMotion(1, 1)); // no button: no finger
    application.DispatchEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    application.DispatchEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5)); // never pressed
    // Press, move and release make the three expected touches, each doubled by the scale: (10, 20)
    // gives (20, 40), (11, 22) gives (22, 44) and (12, 24) gives (24, 48).
    application.DispatchEvent(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    application.DispatchEvent(MouseMotion(11, 22));
    application.DispatchEvent(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 24));
    application.DispatchEvent(MouseMotion(13, 26)); // released: no finger

    const std::vector<CTouch> touches = DrainTouches();
    // Checked with ASSERT because the loop below indexes arrays of three.
    ASSERT_EQ(touches.size(), 3u);
    const int phases[] = {CTouch::PHASE_BEGAN, CTouch::PHASE_MOVED, CTouch::PHASE_ENDED};
    const float xs[] = {20.0f, 22.0f, 24.0f};
    const float ys[] = {40.0f, 44.0f, 48.0f};
    for (size_t i = 0; i < touches.size(); ++i)
    {
        EXPECT_EQ(touches[i].phase, phases[i]);
        EXPECT_EQ(touches[i].x, xs[i]);
        EXPECT_EQ(touches[i].y, ys[i]);
        EXPECT_EQ(touches[i].identity, CApplication::MOUSE_TOUCH_IDENTITY);
    }
    // SDL counts milliseconds and touches count seconds: 2500 / 1000 = 2.5.
    EXPECT_DOUBLE_EQ(touches[0].timestamp, 2.5);
    delegate.ApplicationWillTerminate();
}

TEST_F(ApplicationTest, FingersAreRealTouchesInDrawablePixels)
{
    CApplication application(delegate, false);
    Start(application);
    // Finger 8 goes down while 7 is still held. Each touch must keep its own finger's number, and
    // the later move and release belong to 7.
    application.DispatchEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    application.DispatchEvent(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
    application.DispatchEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    application.DispatchEvent(Finger(SDL_FINGERUP, 7, 1.0f, 0.5f));
    const std::vector<CTouch> touches = DrainTouches();
    ASSERT_EQ(touches.size(), 4u);
    // The surface is 540 by 960 pixels, so (0.5, 0.25) gives 0.5 * 540 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(touches[0].x, 270.0f);
    EXPECT_EQ(touches[0].y, 240.0f);
    EXPECT_EQ(touches[0].identity, 7);
    EXPECT_EQ(touches[1].identity, 8);
    EXPECT_EQ(touches[1].y, 960.0f);
    EXPECT_EQ(touches[2].phase, CTouch::PHASE_MOVED);
    EXPECT_EQ(touches[3].phase, CTouch::PHASE_ENDED);
    EXPECT_EQ(touches[3].x, 540.0f);
    delegate.ApplicationWillTerminate();
}

TEST_F(ApplicationTest, KeysAreQueuedAsEngineCodesOncePerPress)
{
    CApplication application(delegate, false);
    Start(application);
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)); // held: repeats are not presses
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_q));         // no use in the game
    application.DispatchEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_s));

    std::vector<std::string> keys;
    while (const CIosApp::SKeyEvent* key = CIosAppContainer::GetInstance()->PollKeyEvents())
        keys.push_back(std::to_string(key->key) + (key->down ? " down" : " up"));
    // Five key events leave three entries: the repeat and the unused key are dropped. Escape has
    // the engine code 14 and "s" has 88, which has no "up" because none was sent.
    const std::vector<std::string> expected = {"14 down", "14 up", "88 down"};
    EXPECT_EQ(keys, expected);
    delegate.ApplicationWillTerminate();
}

namespace
{
// Keeps just the last text heard, since each change reports the whole text and not the added part.
class LatestText : public ITextInputCallback
{
public:
    void OnTextInput(const char* text) override { latest = text; }
    std::string latest;
};

SDL_Event Typed(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds a fixed array, so longer text is cut to fit and still ends with a zero.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}
} // namespace

TEST_F(ApplicationTest, WhileATextFieldIsOpenKeysTypeIntoItAndNoPressReachesTheGame)
{
    CApplication application(delegate, false);
    Start(application);
    LatestText heard;
    CTextInputIos input(&heard);
    STextInputProperties properties;
    properties.maxLength = 20;
    properties.capitalisation = STextInputProperties::CAPITALISATION_WORDS;
    // Enabling the input makes its text field the app's target, and that is what sends the keys
    // below to the field.
    input.Enable("", properties);
    EXPECT_EQ(input.GetTextField(), CIosAppContainer::GetInstance()->GetTextInputTarget());

    // "s" is a development key: while typing, it is not pressed.
    application.DispatchEvent(Typed("sam s"));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_s));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    application.DispatchEvent(Typed("x"));
    input.ProcessInput();
    // "sam s" goes in as "Sam S", the S key changes nothing, Backspace leaves "Sam " and the "x"
    // after the space becomes "X".
    EXPECT_EQ("Sam X", heard.latest);
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(input.IsKeyboardVisible());
    EXPECT_EQ(nullptr, CIosAppContainer::GetInstance()->GetTextInputTarget());
    // The field is closed now, so this text is dropped, while the S key below counts as a press
    // again.
    application.DispatchEvent(Typed("y"));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_s));

    std::vector<std::string> keys;
    while (const CIosApp::SKeyEvent* key = CIosAppContainer::GetInstance()->PollKeyEvents())
        keys.push_back(std::to_string(key->key) + (key->down ? " down" : " up"));
    // The one entry comes from the S after closing. The earlier S, Backspace and Return were used
    // up by the field.
    EXPECT_EQ(keys, std::vector<std::string>{"88 down"});
    // Had the field still taken the "y", this call would have passed on a changed text.
    input.ProcessInput();
    EXPECT_EQ("Sam X", heard.latest);
    delegate.ApplicationWillTerminate();
}

// Escape is the back button: with a text field open it closes the field, keeps its text, and no
// back press reaches the game; the next Escape is back again.
TEST_F(ApplicationTest, EscapeClosesAnOpenTextFieldAndOnlyThenIsBack)
{
    CApplication application(delegate, false);
    Start(application);
    LatestText heard;
    CTextInputIos input(&heard);
    STextInputProperties properties;
    properties.maxLength = 20;
    input.Enable("", properties);
    application.DispatchEvent(Typed("ann"));
    // The press is used up by closing the field, but its release below is still queued.
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_FALSE(input.IsKeyboardVisible());
    EXPECT_EQ(nullptr, CIosAppContainer::GetInstance()->GetTextInputTarget());
    application.DispatchEvent(Key(SDL_KEYUP, SDLK_ESCAPE));
    // Typed into a closed field, so it must not show up in the text compared at the end.
    application.DispatchEvent(Typed("x"));
    application.DispatchEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    input.ProcessInput();
    EXPECT_EQ("ann", heard.latest);

    std::vector<std::string> keys;
    while (const CIosApp::SKeyEvent* key = CIosAppContainer::GetInstance()->PollKeyEvents())
        keys.push_back(std::to_string(key->key) + (key->down ? " down" : " up"));
    // The "up" without a "down" is the release of the Escape that closed the field; the "down"
    // after it is the first back press the game gets.
    EXPECT_EQ(keys, (std::vector<std::string>{"14 up", "14 down"}));
    delegate.ApplicationWillTerminate();
}

namespace
{
class RecordingUrls : public IOpenUrlSystemCallback
{
public:
    void OnOpenUrl(const char* url) override { urls.push_back(url); }
    std::vector<std::string> urls;
};
} // namespace

TEST_F(ApplicationTest, ACommandLineUrlEntersAsTheUrlThatLaunchedTheApplication)
{
    CHostOptions options;
    // Has to be set before the delegate is built from these options.
    options.openUrl = "grell://from-the-desktop?x=1";
    TestDelegate launching(options);
    CApplication application(launching, false);
    ASSERT_TRUE(application.Launch());
    RecordingUrls receiver;
    {
        // The first system hands the launch URL to the receiver and is gone again at the end of
        // this block.
        COpenUrlSystem system(&receiver);
    }
    // A second system must not deliver the URL again: after both, the list still holds one entry.
    COpenUrlSystem again(&receiver);
    EXPECT_EQ(receiver.urls, std::vector<std::string>{"grell://from-the-desktop?x=1"});
    launching.ApplicationWillTerminate();
}

TEST_F(ApplicationTest, ASizeChangeLaysOutAndDrawsAgain)
{
    CApplication application(delegate, false);
    Start(application);
    // The cast holds because TestDelegate creates a FakeContext. The size is changed here because
    // the event made below carries none; the layout has to ask the surface.
    static_cast<FakeContext*>(CIosAppContainer::GetInstance()->GetContext())->SetLayerSize(600, 800);
    application.DispatchEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    // The new size must arrive before the frame, or the game would draw once with the old one.
    const std::vector<std::string> expected = {"ScreenSize 600x800", "Update", "Render"};
    EXPECT_EQ(FakeGameLog(), expected);
    delegate.ApplicationWillTerminate();
}

TEST_F(ApplicationTest, AHeadlessRunStopsAfterItsFramesWritesTheLastAndTerminates)
{
    TempFolder folder;
    CHostOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = folder.Path() + "last.png";
    // Each script line starts with the frame it belongs to. Event 7 arrives just before the third
    // update, and the line for frame 9 is never reached in a run of three frames.
    options.input = folder.Write("input.txt", "2 down 5 6\n3 event 7\n9 event 0\n");
    TestDelegate headless(options);
    CApplication application(headless, true);
    EXPECT_EQ(application.Run(), 0);
    // Run does everything from launch to release, so the log is compared whole: start, three
    // update and render pairs, then 2 and the release.
    const std::vector<std::string> expected = {"Init 540x960 r1 p4",
                                               "Update",
                                               "Render",
                                               "Update",
                                               "Render",
                                               "Event 7",
                                               "Update",
                                               "Render",
                                               "Event 2",
                                               "Release"};
    EXPECT_EQ(FakeGameLog(), expected);
    EXPECT_TRUE(std::filesystem::exists(options.screenshot));
    EXPECT_EQ(CIosAppContainer::GetInstance(), nullptr);
    // Headless frames take the fixed step of the frame rate.
    EXPECT_FLOAT_EQ(FakeGame::LastFrameTime(), 1.0f / 60.0f);
}

TEST_F(ApplicationTest, ARunEndsWhenTheGameSaysSoAndFailsWithoutItsSurfaceOrScript)
{
    // The game asks to stop at its first update, so the run ends after one and still counts as a
    // success.
    FakeGame::UpdateResult() = false;
    CHostOptions options;
    options.headless = true;
    TestDelegate ending(options);
    CApplication application(ending, true);
    EXPECT_EQ(application.Run(), 0);
    EXPECT_EQ(FakeGameCalls("Update").size(), 1u);

    // The game's settings are unchanged from the run above, which returned 0, so the 1 below comes
    // from the script that cannot be read.
    options.input = "/nonexistent/input.txt";
    TestDelegate missingScript(options);
    CApplication failing(missingScript, true);
    EXPECT_EQ(failing.Run(), 1);
    EXPECT_EQ(CIosAppContainer::GetInstance(), nullptr);
}

TEST_F(ApplicationTest, AWindowRunShowsPopUpsAsMessageBoxesAndAHeadlessOneLogsThem)
{
    struct SCase
    {
        bool headless;
        PopUpWrapper::EAlertOutput output;
    };
    const SCase cases[] = {{false, PopUpWrapper::ALERT_OUTPUT_MESSAGE_BOX}, {true, PopUpWrapper::ALERT_OUTPUT_LOG}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.headless ? "headless" : "window");
        CHostOptions options;
        options.headless = test.headless;
        TestDelegate run(options);
        {
            // The same flag goes to the options and to the application, and the block ends the
            // application before the output is looked at again.
            CApplication application(run, test.headless);
            ASSERT_TRUE(application.Launch());
            EXPECT_EQ(test.output, PopUpWrapper::sharedSingleton().getAlertOutput());
            run.ApplicationWillTerminate();
        }
        // The wrapper is a singleton that outlives the application, so the message box mode must
        // not stay set for whatever runs next.
        EXPECT_EQ(PopUpWrapper::ALERT_OUTPUT_LOG, PopUpWrapper::sharedSingleton().getAlertOutput());
    }
}

TEST_F(ApplicationTest, AGameThatCannotBePlayedEndsTheRunWithItsReasonOnStandardErrorAndInAWindowInABox)
{
    struct SCase
    {
        const char* name;
        bool headless;
        bool boxShown;
    };
    const SCase cases[] = {{"headless", true, false}, {"window", false, true}};
    // Static, so that the lambda below can use it without a capture.
    static std::vector<std::string> shown;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The list lives on between cases, so a box shown in one would be counted in the next.
        shown.clear();
        // Stopping alone makes a run succeed; together with a failure text the same stop must give
        // the exit code 1.
        FakeGame::UpdateResult() = false;
        FakeGame::Failure() = "the bundle lacks its menu";
        CHostOptions options;
        options.headless = test.headless;
        TestDelegate failing(options);
        CApplication application(failing, test.headless);
        application.SetShowMessage([](const char* title, const char* message)
                                   { shown.push_back(std::string(title) + ": " + message); });
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(application.Run(), 1);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("grell: the bundle lacks its menu\n"), std::string::npos) << errors;
        // The reason goes to standard error in both cases, but the box appears only where there is
        // a window to show it.
        if (test.boxShown)
            EXPECT_EQ(shown, std::vector<std::string>{"Grell cannot start: the bundle lacks its menu"});
        else
            EXPECT_TRUE(shown.empty());
    }
}
