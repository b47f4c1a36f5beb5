/*
 * Drives CIosApp the way a host would, with a FakeContext as its surface, a FakeGame that writes
 * its calls to a shared log, and a clock moved by hand. CreateGame opens the surface, then a layer
 * size and an accepted rotation must both arrive before GameLoop initializes the game and runs
 * frames. From then on sizes, rotations, events and touches are passed along, and the tests read
 * the effects from the fake log, the context's counters and the app's own getters.
 */
#include "core/platform/CTimePlatform.h"
#include "core/platform/IInputAccelerometer.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "platform/CIosApp.h"
#include "platform/CIosSystem.h"
#include "platformtest/FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace
{
// Time stands still until a test changes now, so frame times come out exact. Both readings derive
// from the same value and therefore advance together.
class ManualClock : public CTimePlatform::ISource
{
public:
    double GetMonotonicSecs() override { return now; }
    double GetSecsSince1970() override { return 1.0e9 + now; }
    double now = 100.0;
};

// Gives each test an app that has been created but not started; tests that need running frames
// call Start themselves.
class IosAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake game's log and answers are shared state outside the fixture. Without this
        // reset, a test that made UpdateResult false or narrowed the rotations would change the
        // tests that run after it.
        FakeGameLog().clear();
        FakeGame::UpdateResult() = true;
        FakeGame::NeedsRenderResult() = true;
        FakeGame::SupportedRotations() = SCREEN_ROTATION_ALL;
        CTimePlatform::SetSource(&clock);
        app = std::make_unique<CIosApp>();
        // The raw pointer is kept so that tests can inspect and steer the surface; the fixture
        // itself never deletes it.
        context = new FakeContext();
        ASSERT_TRUE(app->CreateGame(context, "", &FakeGame::Create));
    }
    void TearDown() override
    {
        // The app goes first, while its time source is still in place. The source is then cleared
        // before the fixture, and the clock inside it, is destroyed.
        app.reset();
        CTimePlatform::SetSource(nullptr);
    }

    // Lays out and rotates, then runs the first frame.
    void Start()
    {
        // Without the size and the rotation, GameLoop would run no frame and the game would stay
        // uninitialized.
        app->ResizeFromLayer();
        app->SetOrientation(SCREEN_ROTATION_0);
        app->GameLoop();
    }

    // Identity and y are fixed, so x is what tells one test touch from another.
    static CTouch Touch(float x, int phase)
    {
        CTouch touch;
        touch.x = x;
        touch.y = 1.0f;
        touch.identity = 1;
        touch.phase = phase;
        return touch;
    }

    ManualClock clock;
    std::unique_ptr<CIosApp> app;
    FakeContext* context = nullptr;
};
} // namespace

TEST_F(IosAppTest, TheSurfaceOpensAtTheSizeTheGameAsksFor)
{
    // No layout has happened yet, so this size can't come from the layer.
    EXPECT_EQ(context->initWidth, 540);
    EXPECT_EQ(context->initHeight, 960);
    EXPECT_EQ(app->GetTargetFPS(), 60);
}

TEST_F(IosAppTest, NoFrameRunsBeforeBothSizeAndRotationAreKnown)
{
    struct SCase
    {
        const char* name;
        bool layout;
        int rotation; // 0: none set
        bool starts;
    };
    const SCase cases[] = {
        {"neither", false, 0, false},
        {"size only", true, 0, false},
        {"rotation only", false, SCREEN_ROTATION_90, false},
        {"both", true, SCREEN_ROTATION_90, true},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        FakeGameLog().clear();
        // Every case needs its own app, because a game that has started can't serve as an
        // unstarted one again.
        CIosApp fresh;
        FakeContext* surface = new FakeContext();
        ASSERT_TRUE(fresh.CreateGame(surface, "", &FakeGame::Create));
        if (test.rotation != 0)
            fresh.SetOrientation(test.rotation);
        if (test.layout)
            fresh.ResizeFromLayer();
        // Sent before the start, this event must leave no trace: even in the case that starts, the
        // expected log has no event line.
        fresh.OnSystemEvent(SYSTEM_EVENT_LOST_FOCUS);
        // Waiting for size or rotation is not the end of the run, so the loop still answers true.
        EXPECT_TRUE(fresh.GameLoop());
        EXPECT_EQ(fresh.IsGameInitialized(), test.starts);
        if (test.starts)
        {
            // The first frame that starts the game also updates, renders and presents it.
            const std::vector<std::string> expected = {"Init 540x960 r2 p4", "Update", "Render"};
            EXPECT_EQ(FakeGameLog(), expected);
            EXPECT_EQ(surface->presented, 1);
        }
        else
        {
            EXPECT_TRUE(FakeGameLog().empty());
            EXPECT_EQ(surface->presented, 0);
        }
        FakeGameLog().clear();
    }
}

TEST_F(IosAppTest, SizeAndRotationChangesReachTheGameOnlyOnceStarted)
{
    context->SetLayerSize(300, 400);
    app->ResizeFromLayer();
    app->SetOrientation(SCREEN_ROTATION_180);
    // Before the start the app only remembers the values. The game sees them for the first time in
    // its Init call, with the 300x400 and the rotation set here.
    EXPECT_TRUE(FakeGameLog().empty());
    app->GameLoop();
    EXPECT_EQ(FakeGameLog().front(), "Init 300x400 r4 p4");

    FakeGameLog().clear();
    context->SetLayerSize(640, 960);
    app->ResizeFromLayer();
    app->SetOrientation(SCREEN_ROTATION_270);
    // Once the game runs, both changes reach it directly, without another GameLoop in between.
    const std::vector<std::string> expected = {"ScreenSize 640x960", "Orientation 8"};
    EXPECT_EQ(FakeGameLog(), expected);
    EXPECT_EQ(app->GetRenderBufferSize(), Math::CVector2i(640, 960));
}

TEST_F(IosAppTest, RotationsOutsideTheSupportedMaskAreIgnored)
{
    FakeGame::SupportedRotations() = SCREEN_ROTATION_90 | SCREEN_ROTATION_270;
    CIosApp landscape;
    ASSERT_TRUE(landscape.CreateGame(new FakeContext(), "", &FakeGame::Create));
    landscape.SetOrientation(SCREEN_ROTATION_0);
    // Two rotation bits at once are refused although one of them is supported: a device
    // orientation has to be a single one.
    landscape.SetOrientation(SCREEN_ROTATION_90 | SCREEN_ROTATION_0);
    EXPECT_EQ(landscape.GetRotation(), SCREEN_ROTATION_0); // the start value, never accepted
    landscape.ResizeFromLayer();
    // The size is known by now, so the missing accepted rotation is what holds the game back.
    landscape.GameLoop();
    EXPECT_FALSE(landscape.IsGameInitialized());
    landscape.SetOrientation(SCREEN_ROTATION_270);
    landscape.GameLoop();
    EXPECT_TRUE(landscape.IsGameInitialized());
    // Zero is answered with true even though the mask holds just 90 and 270.
    EXPECT_TRUE(landscape.IsOrientationSupported(0));
}

TEST_F(IosAppTest, EventsBeforeTheGameStartsAreDroppedAndLaterOnesPassed)
{
    // Dropped means not queued either: after Start the log shows the later event alone.
    app->OnSystemEvent(SYSTEM_EVENT_MEMORY_WARNING);
    Start();
    app->OnSystemEvent(SYSTEM_EVENT_ENTERED_BACKGROUND);
    EXPECT_EQ(FakeGameCalls("Event"), std::vector<std::string>{"Event 3"});
}

TEST_F(IosAppTest, FrameTimeIsMeasuredOrFixed)
{
    Start();
    // Start ran its frame at 100.0, so the next one at 100.25 measures 0.25 seconds.
    clock.now += 0.25;
    app->GameLoop();
    EXPECT_FLOAT_EQ(FakeGame::LastFrameTime(), 0.25f);

    // With a fixed step the clock no longer matters: a jump of five seconds still gives a frame of
    // one thirtieth.
    app->SetFixedStep(1.0f / 30.0f);
    clock.now += 5.0;
    app->GameLoop();
    EXPECT_FLOAT_EQ(FakeGame::LastFrameTime(), 1.0f / 30.0f);
}

TEST_F(IosAppTest, GameLoopSaysWhenTheGameEndsTheRunAfterDrawingTheFrame)
{
    Start();
    FakeGame::UpdateResult() = false;
    FakeGameLog().clear();
    EXPECT_FALSE(app->GameLoop());
    EXPECT_EQ(FakeGameLog(), (std::vector<std::string>{"Update", "Render"}));
    // One present comes from the frame in Start and one from the last frame, which is shown even
    // though Update has asked to end.
    EXPECT_EQ(context->presented, 2);
}

// A game whose picture does not change is updated every frame but neither drawn nor presented;
// the frame still counts. Touches, keys, a new layer size, life-cycle events, a redraw request
// and a screenshot each draw the next frame once.
TEST_F(IosAppTest, AnUnchangedPictureIsNeitherDrawnNorPresentedUntilSomethingHappens)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "shot.png";
    Start();
    // Set after Start, so the first frame is still drawn in the normal way.
    FakeGame::NeedsRenderResult() = false;
    struct SCase
    {
        const char* what;
        std::function<void()> happen;
    };
    const SCase cases[] = {
        {"nothing", [] {}},
        {"touch", [this] { app->OnTouch(Touch(1.0f, CTouch::PHASE_BEGAN)); }},
        {"key", [this] { app->OnKey(3, true); }},
        {"layer size", [this] { app->ResizeFromLayer(); }},
        {"event", [this] { app->OnSystemEvent(SYSTEM_EVENT_GOT_FOCUS); }},
        {"redraw request", [this] { app->RequestRedraw(); }},
        {"screenshot", [this, &shot] { app->RequestScreenshot(shot.c_str()); }},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Uses up a redraw left over from the start or the previous case, so the counters below
        // are read from a settled state.
        app->GameLoop();
        const int frames = app->GetFramesRendered();
        const int drawn = app->GetFramesDrawn();
        const int presented = context->presented;
        test.happen();
        // Cleared after the happening, since a resize or an event may write to the log itself;
        // what follows then belongs to the one loop.
        FakeGameLog().clear();
        app->GameLoop();
        const bool draws = std::string(test.what) != "nothing";
        EXPECT_EQ(FakeGameCalls("Render").size(), draws ? 1u : 0u);
        EXPECT_EQ(app->WasLastFrameDrawn(), draws);
        EXPECT_EQ(app->GetFramesDrawn(), drawn + (draws ? 1 : 0));
        EXPECT_EQ(context->presented, presented + (draws ? 1 : 0));
        // GetFramesRendered counts the loop even if nothing was drawn, whereas GetFramesDrawn
        // moves only with a real draw.
        EXPECT_EQ(app->GetFramesRendered(), frames + 1);
        EXPECT_EQ(FakeGameCalls("Update").size(), 1u);
    }
    EXPECT_TRUE(std::filesystem::exists(shot));

    // When the game itself reports a changed picture, the frame is drawn without any outside
    // cause.
    FakeGame::NeedsRenderResult() = true;
    FakeGameLog().clear();
    app->GameLoop();
    EXPECT_EQ(FakeGameCalls("Render").size(), 1u);
}

TEST_F(IosAppTest, TheQueueHolds128TouchesAndDropsThe129thWithAMessage)
{
    for (int i = 0; i < CIosApp::MAX_TOUCH_EVENTS; ++i)
        app->OnTouch(Touch(static_cast<float>(i), CTouch::PHASE_MOVED));
    {
        // The inner scope ends this capture before the second one below begins, so the overflow
        // warning can't be mistaken for a new one.
        LogCapture log(CLog::LEVEL_WARNING);
        app->OnTouch(Touch(999.0f, CTouch::PHASE_MOVED));
        EXPECT_TRUE(log.Contains("MAX_TOUCH_EVENTS"));
    }
    for (int i = 0; i < CIosApp::MAX_TOUCH_EVENTS; ++i)
    {
        const CTouch* touch = app->PollEvents();
        ASSERT_NE(touch, nullptr);
        // Touches come out in arrival order, from 0 upwards. The one with x 999 never appears, so
        // a full queue refuses the newcomer and does not overwrite its oldest touch.
        EXPECT_EQ(touch->x, static_cast<float>(i));
    }
    EXPECT_EQ(app->PollEvents(), nullptr);

    // After the drain the queue takes 128 again.
    LogCapture log(CLog::LEVEL_WARNING);
    for (int i = 0; i < CIosApp::MAX_TOUCH_EVENTS; ++i)
        app->OnTouch(Touch(1.0f, CTouch::PHASE_BEGAN));
    EXPECT_FALSE(log.Contains("MAX_TOUCH_EVENTS"));
}

TEST_F(IosAppTest, TheTouchDeviceDrainsOnceAndASecondDrainDeliversNothing)
{
    class Recorder : public IInputTouchCallback
    {
    public:
        void OnTouch(const CTouch& touch) override { xs.push_back(touch.x); }
        std::vector<float> xs;
    } recorder;
    IInputTouch* device = app->GetSystem()->CreateTouchInput(&recorder);
    app->OnTouch(Touch(1.0f, CTouch::PHASE_BEGAN));
    app->OnTouch(Touch(2.0f, CTouch::PHASE_ENDED));
    // The first call passes both queued touches to the callback in order; the second finds the
    // queue empty and adds nothing.
    device->ProcessInput();
    device->ProcessInput();
    EXPECT_EQ(recorder.xs, (std::vector<float>{1.0f, 2.0f}));
    app->GetSystem()->ReleaseTouchInput(device);
}

TEST_F(IosAppTest, TheAccelerometerAnswersZeros)
{
    class Recorder : public IInputAccelerometerCallback
    {
    public:
        // Copies the three values during the call, so the test doesn't depend on how long the
        // array lives.
        void AccelerometerUpdate(const float* acceleration) override { values.assign(acceleration, acceleration + 3); }
        std::vector<float> values;
    } recorder;
    IInputAccelerometer* device = app->GetSystem()->CreateAccelerometerInput(&recorder);
    ASSERT_NE(device, nullptr);
    device->Init();
    device->ProcessInput();
    // The vector starts empty, so three zeros also prove that ProcessInput really called back.
    EXPECT_EQ(recorder.values, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(device->GetAcceleration()[2], 0.0f);
    device->Release();
    app->GetSystem()->ReleaseAccelerometerInput(device);
}

TEST_F(IosAppTest, SetScreenSizeResizesTheSurfaceAndReportsBack)
{
    Start();
    FakeGameLog().clear();
    // The request runs through the system object to the surface, and the resulting size returns to
    // the game as a ScreenSize call.
    app->GetSystem()->SetScreenSize(Math::CVector2i(320, 480));
    EXPECT_EQ(context->width, 320);
    EXPECT_EQ(FakeGameLog(), std::vector<std::string>{"ScreenSize 320x480"});
}

TEST_F(IosAppTest, ScreenshotsAreTakenBeforePresentingOrRedrawnOnRequest)
{
    TempFolder folder;
    const std::string next = folder.Path() + "next.png";
    const std::string again = folder.Path() + "again.png";
    Start();
    // RequestScreenshot only leaves a path; the file is written during the next GameLoop.
    app->RequestScreenshot(next.c_str());
    app->GameLoop();
    EXPECT_TRUE(std::filesystem::exists(next));
    EXPECT_FALSE(app->HasScreenshotFailed());

    FakeGameLog().clear();
    EXPECT_TRUE(app->CaptureFrame(again.c_str()));
    // CaptureFrame works at once and renders again without an Update, so taking the picture
    // doesn't advance the game.
    EXPECT_EQ(FakeGameLog(), std::vector<std::string>{"Render"});
    EXPECT_TRUE(std::filesystem::exists(again));

    LogCapture log(CLog::LEVEL_ERROR);
    // Makes reading back the pixels fail. The loop has no return value for this, so the failure
    // shows in HasScreenshotFailed and in a logged error with the path.
    context->readResult = false;
    app->RequestScreenshot((folder.Path() + "unread.png").c_str());
    app->GameLoop();
    EXPECT_TRUE(app->HasScreenshotFailed());
    EXPECT_TRUE(log.Contains("unread.png"));
}

TEST_F(IosAppTest, NoScreenshotBeforeTheGameHasStarted)
{
    TempFolder folder;
    LogCapture log(CLog::LEVEL_ERROR);
    // The fixture's app has not been started, so there is nothing to render: the call returns
    // false and logs one error.
    EXPECT_FALSE(app->CaptureFrame((folder.Path() + "early.png").c_str()));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(IosApp, ASurfaceThatCannotOpenStopsTheLaunch)
{
    // This test runs without the fixture, so it has to empty the shared log itself.
    FakeGameLog().clear();
    CIosApp app;
    FakeContext* surface = new FakeContext();
    surface->initResult = false;
    LogCapture log(CLog::LEVEL_ERROR);
    EXPECT_FALSE(app.CreateGame(surface, nullptr, &FakeGame::Create));
    EXPECT_EQ(log.ErrorCount(), 1);
    // Size and rotation are both supplied, which leaves the failed surface as the reason that the
    // game never starts.
    app.ResizeFromLayer();
    app.SetOrientation(SCREEN_ROTATION_0);
    // Unlike an app that is still waiting for its size, this one answers false, which tells the
    // host to stop.
    EXPECT_FALSE(app.GameLoop());
    EXPECT_TRUE(FakeGameCalls("Init").empty());
}
