/*
 * Runs the whole application object, CGame, against a fake host and checks sizing, start, loading,
 * events, debug keys, release and recovery from a lost GL context. The fakes record calls in lists
 * and counters, so tests can assert both what was called and in which order. The GameTest fixture
 * initialises a game of 640 x 960 and puts a recording root context into its updater; the tests
 * then send it events, keys and frames. Tests that need finished loading call LoadFully or update
 * the game until it reports being loaded. Two derived fixtures add a sound manager with a
 * connection, and a framebuffer as large as the screen.
 */
#include "app/AppStatsView.h"
#include "app/CAppInput.h"
#include "app/CAppUpdater.h"
#include "app/CGame.h"
#include "app/CoreSystems.h"
#include "app/GorvaneCameras.h"
#include "core/platform/CAppInitData.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CKeyCodes.h"
#include "core/platform/CPlatformData.h"
#include "core/platform/CTimer.h"
#include "core/platform/IInputTouch.h"
#include "core/platform/ISystem.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/sceneloading/CSceneLoader.h"
#include "core/sound/CSilentSoundManager.h"
#include "coretest/GLTestContext.h"
#include "coretest/ReadAll.h"
#include "coretest/Screenshot.h"
#include "coretest/TempFolder.h"
#include "coretest/XmlText.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "vedozorari/connection/CVornConnectionManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the calls instead of reading a device, so a test can see that the game initialises, polls
// and releases its touch input as often as it should.
class CountingTouchInput : public IInputTouch
{
public:
    void Init() override { ++inits; }
    void Release() override { ++releases; }
    void ProcessInput() override { ++processed; }

    int inits = 0;
    int releases = 0;
    int processed = 0;
};

// A host that gives a touch device only and records what the game asks of it.
class FakeSystem : public ISystem
{
public:
    // Hands out the address of a member, so the device stays the host's and releasing it only
    // leaves a record. The callback is kept so that a test can check who receives the touches.
    IInputTouch* CreateTouchInput(IInputTouchCallback* callback) override
    {
        calls.push_back("CreateTouchInput");
        touchCallback = callback;
        return &touch;
    }
    void ReleaseTouchInput(IInputTouch*) override { calls.push_back("ReleaseTouchInput"); }
    // Returning null tells the game that there is no mouse, which is what makes it go on to ask
    // for touch input.
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override
    {
        calls.push_back("CreateMouseInput");
        return nullptr;
    }
    void ReleaseMouseInput(IInputMouse*) override { calls.push_back("ReleaseMouseInput"); }
    // Not recorded, so the expected call lists say nothing about an accelerometer being asked for.
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override { calls.push_back("ReleaseAccelerometerInput"); }
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override
    {
        calls.push_back("CreateKeyboardInput");
        return nullptr;
    }
    void ReleaseKeyboardInput(IInputKeyboard*) override { calls.push_back("ReleaseKeyboardInput"); }
    ISoundManager* CreateSoundManager(bool, bool, bool) override
    {
        calls.push_back("CreateSoundManager");
        return soundManager;
    }
    void ReleaseSoundManager(ISoundManager*) override { calls.push_back("ReleaseSoundManager"); }
    IFileSystem* GetFileSystem() override { return nullptr; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return nullptr; }
    // Only notes the wish and never reports a new size back, so the game keeps its old screen size
    // after asking. The tests of the size keys rely on this.
    void SetScreenSize(const Math::CVector2i& size) override { requestedSize = size; }
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return commandLine; }

    CountingTouchInput touch;
    IInputTouchCallback* touchCallback = nullptr;
    std::vector<std::string> calls;
    const char* commandLine = nullptr;
    Math::CVector2i requestedSize;
    // What the host offers as its sound manager; none unless a test gives one.
    ISoundManager* soundManager = nullptr;
};

// A silent sound manager that records suspending and resuming into a shared log.
class RecordingSoundManager : public CSilentSoundManager
{
public:
    // Holds a reference to the log, which must therefore outlive the manager. Sharing one log with
    // the connection is what lets a test check the order between the two.
    explicit RecordingSoundManager(std::vector<std::string>& log) : log(log) {}
    void Suspend() override { log.push_back("sound suspend"); }
    void Resume() override { log.push_back("sound resume"); }

private:
    std::vector<std::string>& log;
};

// A backend connection that records what the application tells it.
class RecordingConnectionManager : public Vedozorari::IVornConnectionManager
{
public:
    // Writes to the same kind of borrowed log as the sound manager. Only the URL, focus and
    // termination calls are recorded; the rest do nothing or answer that there is no session and
    // no network.
    explicit RecordingConnectionManager(std::vector<std::string>& log) : log(log) {}
    void AddConnectionListener(Vedozorari::IVornConnectionListener*) override {}
    void RemoveConnectionListener(Vedozorari::IVornConnectionListener*) override {}
    void Update() override {}
    void Connect(bool) override {}
    void ConnectToSocialNetwork(Vedozorari::SignInNetwork, bool) override {}
    void DisconnectFromSocialNetwork() override {}
    bool IsSilentReconnectAllowed() override { return false; }
    void SilentlyReconnect() override {}
    Vedozorari::SignInNetwork GetSignInNetwork() override { return Vedozorari::SIGN_IN_NETWORK_NONE; }
    Social::ISession* GetSession() override { return nullptr; }
    void HandleUrl(const char* url) override { log.push_back(std::string("connection url ") + url); }
    void HandleGotFocus() override { log.push_back("connection got focus"); }
    void HandleLostFocus() override { log.push_back("connection lost focus"); }
    void HandleWillTerminate() override { log.push_back("connection terminate"); }

private:
    std::vector<std::string>& log;
};

// Sets the size and platform only; the remaining fields keep what CAppInitData gives them.
CAppInitData InitData(int width, int height)
{
    CAppInitData data;
    data.width = width;
    data.height = height;
    data.platform = PLATFORM_LINUX;
    return data;
}

// A game initialised on a 640 x 960 buffer, reading the shipped bundle, with a recording root
// context in its updater.
class GameTest : public GLTest
{
protected:
    // The framebuffer may be smaller than the screen the game is told of; only what falls into
    // it is drawn.
    explicit GameTest(int width = 64, int height = 64) : GLTest(width, height) {}

    // The bundle directory is set before Init, so files read from then on come from the shipped
    // resources. The recording context can be given only after Init, which makes the updater.
    void SetUp() override
    {
        GLTest::SetUp();
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        game.Init(InitData(640, 960));
        // Stops the setup here if Init made no updater, since the lines after it dereference the
        // pointer.
        ASSERT_NE(game.GetAppUpdater(), nullptr);
        context = new RecordingRootContext();
        AppUpdaterTestAccess::GiveRootContext(*game.GetAppUpdater(), context);
        context->ListenOnRoot(GenericSwitcher::ScreenSizeChangedEvent::SCREEN_SIZE_CHANGED);
    }
    // The game is released while the bundle directory is still set, and before the fixture's
    // members are destroyed. Calling Release again after a test has already done so is harmless,
    // as the release test shows.
    void TearDown() override
    {
        game.Release();
        CFileFolders::SetBundleDirectory(nullptr);
    }

    // Frames until loading is done and the loading screen has gone; then the shell's context
    // is swapped for a recording one, so that only what a test adds is drawn.
    void LoadFully()
    {
        CAppUpdater& updater = *game.GetAppUpdater();
        CTimer timer;
        timer.Advance(1.0f / 60.0f);
        // The limit of 100 frames turns loading that never ends into a failed assertion instead of
        // a hang; it normally takes about 51 updates. The loading screen is asked for its state
        // only once loading is done, because the first condition short-circuits.
        for (int frame = 0; frame < 100 && (!updater.IsLoaded() ||
                                            updater.GetLoadingScreen()->GetState() != ILoadingScreen::STATE_HIDDEN);
             ++frame)
            game.Update(timer);
        ASSERT_TRUE(updater.IsLoaded());
        // The member is pointed at the new context, so later checks read the one now in use. Its
        // log starts empty and lacks the ListenOnRoot call of SetUp.
        context = new RecordingRootContext();
        AppUpdaterTestAccess::ReplaceRootContext(updater, context);
    }

    // One host frame: update, then draw.
    void Frame()
    {
        CTimer timer;
        timer.Advance(1.0f / 60.0f);
        game.Update(timer);
        game.Render();
    }

    // Declared before the game, which keeps its address, so that the host is constructed first and
    // destroyed last.
    FakeSystem system;
    CGame game{&system};
    // Owned by the updater.
    RecordingRootContext* context = nullptr;
};
} // namespace

TEST(Game, GameSizeAndTextureResolutionFollowTheLongerSide)
{
    struct SCase
    {
        Math::CVector2i screen;
        Math::CVector2i game;
        CTextureManager::ETextureResolution resolution;
    };
    // A longer side of 960 is doubled, 961 to 1536 is kept, and 1537 or more is halved. Halving
    // drops the remainder: 1537 x 999 becomes 768 x 499. The case 961 x 100 shows that the width
    // counts as well when it is the longer side.
    const SCase cases[] = {
        {{640, 960}, {1280, 1920}, CTextureManager::TEXTURE_RESOLUTION_LOW},
        {{768, 1024}, {768, 1024}, CTextureManager::TEXTURE_RESOLUTION_REDUCED},
        {{1536, 2048}, {768, 1024}, CTextureManager::TEXTURE_RESOLUTION_FULL},
        {{960, 1536}, {960, 1536}, CTextureManager::TEXTURE_RESOLUTION_REDUCED},
        {{961, 100}, {961, 100}, CTextureManager::TEXTURE_RESOLUTION_REDUCED},
        {{1537, 999}, {768, 499}, CTextureManager::TEXTURE_RESOLUTION_FULL},
        {{960, 540}, {1920, 1080}, CTextureManager::TEXTURE_RESOLUTION_LOW},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.screen.x) + "x" + std::to_string(test.screen.y));
        Math::CVector2i gameSize;
        EXPECT_EQ(CGame::ComputeGameSize(test.screen, gameSize), test.resolution);
        EXPECT_EQ(gameSize, test.game);
    }
}

TEST(Game, CommandLineTokensSetSizeRotationAndFrameRate)
{
    struct SCase
    {
        const char* text;
        Math::CVector2i size;
        int rotation;
        int frameRate;
    };
    // A negative width becomes 0, 12.9 is cut to 12, and a number too large for an int stops at
    // 2147483647. A value that is no number leaves the default, as does an option at the end
    // without a value. Stray words and the unknown -x are passed over together with their numbers,
    // without disturbing the -h between them.
    const SCase cases[] = {
        {"-w 320 -h 480 -f 30", {320, 480}, -1, 30},
        {"-r 90", {540, 960}, 90, 60},
        {"-w -5", {0, 960}, -1, 60},
        {"-w 12.9", {12, 960}, -1, 60},
        {"-w big -h 480", {540, 480}, -1, 60},
        {"stray 7 -h 100 -x 5 -f", {540, 100}, -1, 60},
        {"-w 99999999999", {2147483647, 960}, -1, 60},
        {"", {540, 960}, -1, 60},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.text);
        // These are the defaults that a case must find unchanged wherever its text does not set
        // them, such as a rotation of -1 for none given.
        Math::CVector2i size(540, 960);
        int rotation = -1;
        int frameRate = 60;
        CGame::ParseTokens(test.text, size, rotation, frameRate);
        EXPECT_EQ(size, test.size);
        EXPECT_EQ(rotation, test.rotation);
        EXPECT_EQ(frameRate, test.frameRate);
    }
}

TEST(Game, PlatformSettingsWithAndWithoutACommandLine)
{
    struct SCase
    {
        const char* commandLine;
        int width;
        int height;
        EScreenRotation rotation;
        int fps;
    };
    // Without a command line the defaults are 540 x 960, no rotation and 60 frames. Only quarter
    // turns are taken, so 45 falls back to no rotation.
    const SCase cases[] = {
        {nullptr, 540, 960, SCREEN_ROTATION_0, 60},    {"-w 320 -h 480 -f 30", 320, 480, SCREEN_ROTATION_0, 30},
        {"-r 90", 540, 960, SCREEN_ROTATION_90, 60},   {"-r 180", 540, 960, SCREEN_ROTATION_180, 60},
        {"-r 270", 540, 960, SCREEN_ROTATION_270, 60}, {"-r 45", 540, 960, SCREEN_ROTATION_0, 60},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.commandLine != nullptr ? test.commandLine : "none");
        FakeSystem system;
        system.commandLine = test.commandLine;
        CGame game(&system);
        CPlatformData data;
        // Marks set beforehand show what SetupPlatform leaves alone: the flag of 7 must survive,
        // and the 16 must still be there after the supported rotations are added to it.
        data.flags[0] = 7;
        data.supportedRotations = 16;
        game.SetupPlatform(data);
        EXPECT_EQ(data.width, test.width);
        EXPECT_EQ(data.height, test.height);
        EXPECT_EQ(data.rotation, test.rotation);
        EXPECT_EQ(data.openGLVersion, OPENGL_ES_2_0);
        EXPECT_EQ(data.targetFps, test.fps);
        EXPECT_EQ(game.GetTargetFps(), test.fps);
        EXPECT_EQ(data.supportedRotations, 16 | SCREEN_ROTATION_ALL);
        EXPECT_EQ(data.flags[0], 7);
        EXPECT_EQ(data.flags[1], 0);
    }
}

TEST(Game, EventsAndSizeChangesBeforeInitChangeNothing)
{
    FakeSystem system;
    CGame game(&system);
    // Walks the enum by number from its first to its last system event, so an event added between
    // the two is covered without changing the test.
    for (int event = SYSTEM_EVENT_LOST_FOCUS; event <= SYSTEM_EVENT_MEMORY_WARNING; ++event)
        game.OnSystemEvent(static_cast<ESystemEvent>(event));
    game.UpdateScreenSize(Math::CVector2i(100, 200));
    game.UpdateOrientation(SCREEN_ROTATION_90);
    EXPECT_EQ(game.GetAppUpdater(), nullptr);
    CTimer timer;
    // Update answers true even without an updater.
    EXPECT_TRUE(game.Update(timer));
    game.Render();
    game.Release();
    // Nothing was created, so the release must not hand anything back to the host either.
    EXPECT_TRUE(system.calls.empty());
}

TEST_F(GameTest, InitSizesTheGameAndMakesTheDevicesTheHostOffers)
{
    EXPECT_EQ(game.GetScreenSize(), Math::CVector2i(640, 960));
    EXPECT_EQ(game.GetGameSize(), Math::CVector2i(1280, 1920));
    EXPECT_EQ(game.GetAppUpdater()->GetGameSize(), Math::CVector2i(1280, 1920));
    // The camera's viewport is in screen pixels, 960 high, although the game's own height is 1920.
    EXPECT_EQ(game.GetAppUpdater()->GetCameras()->mBaseCamera.viewport.height, 960);
    // The mouse is asked for first; the touch device only because there is none.
    const std::vector<std::string> expected = {"CreateSoundManager", "CreateMouseInput", "CreateTouchInput",
                                               "CreateKeyboardInput"};
    // The whole list is compared, so both the order and the absence of further recorded calls are
    // checked. The host returns null for the sound manager, mouse and keyboard, and Init must
    // still succeed.
    EXPECT_EQ(system.calls, expected);
    EXPECT_EQ(system.touch.inits, 1);
    // Touches go to the input router, which sizes them for the game.
    ASSERT_NE(game.GetAppInput(), nullptr);
    EXPECT_EQ(system.touchCallback, game.GetAppInput());
    EXPECT_EQ(game.GetAppInput()->GetGameSize(), Math::CVector2i(1280, 1920));
}

TEST_F(GameTest, LoadingRunsBehindTheLoadingScreenAndThenTheFrameIsClearedToTheCamerasColour)
{
    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    CAppUpdater& updater = *game.GetAppUpdater();
    EXPECT_FALSE(updater.IsLoaded());
    EXPECT_TRUE(game.Update(timer));
    // One update polls the touch device once.
    EXPECT_EQ(system.touch.processed, 1);
    ASSERT_NE(updater.GetLoadingScreen(), nullptr);
    game.Render();
    // The loading screen covers the frame.
    EXPECT_FALSE(PixelNear(gl.Pixel(3, 3), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                 GorvaneCameras::CLEAR_BLUE, 255}));
    // Starts at 1 because one update has already been made above.
    int frame = 1;
    while (updater.GetLoadingScreen()->GetState() != ILoadingScreen::STATE_HIDDEN && frame < 100)
    {
        game.Update(timer);
        ++frame;
    }
    EXPECT_TRUE(updater.IsLoaded());
    // Loading ends in frame 31; the screen fades out over 21 updates from there.
    EXPECT_EQ(frame, 51);
    game.Render();
    // With the loading screen gone and a recording context in place of the shell's, nothing covers
    // the clear colour. The pixel at 3, 3 lies inside the small 64 x 64 framebuffer.
    EXPECT_TRUE(PixelNear(gl.Pixel(3, 3), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                GorvaneCameras::CLEAR_BLUE, 255}));
}

TEST_F(GameTest, OnlyTheContextLossEventChangesTheUpdatersState)
{
    struct SCase
    {
        ESystemEvent event;
        bool contextLost;
    };
    // The context loss has to stay last: no frame runs inside the loop, so the updater could not
    // recover, and a case after it would still find the context lost.
    const SCase cases[] = {
        {SYSTEM_EVENT_LOST_FOCUS, false},
        {SYSTEM_EVENT_GOT_FOCUS, false},
        {SYSTEM_EVENT_WILL_TERMINATE, false},
        {SYSTEM_EVENT_ENTERED_BACKGROUND, false},
        {SYSTEM_EVENT_WILL_ENTER_FOREGROUND, false},
        {SYSTEM_EVENT_UNUSED, false},
        {SYSTEM_EVENT_MEMORY_WARNING, false},
        {SYSTEM_EVENT_CONTEXT_LOST, true},
    };
    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    game.Update(timer);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.event);
        game.OnSystemEvent(test.event);
        EXPECT_EQ(game.GetAppUpdater()->IsContextLost(), test.contextLost);
        // The log must stay empty for the context loss too: it changes the updater's state but
        // sends no size event or debug key on to the module.
        EXPECT_TRUE(context->log.empty());
    }
}

TEST_F(GameTest, ScreenSizeChangesReachTheUpdaterOnlyWhenTheSizeDiffers)
{
    // The same size as at Init, so no event may be sent.
    game.UpdateScreenSize(Math::CVector2i(640, 960));
    EXPECT_TRUE(context->log.empty());

    game.UpdateScreenSize(Math::CVector2i(1536, 2048));
    // The root hears of the new size before the module does.
    const std::vector<std::string> expected = {"root size", "module size"};
    EXPECT_EQ(context->log, expected);
    // The longer side is now 2048, so the game size is halved to 768 x 1024, while the updater and
    // the input router also keep the full screen size.
    EXPECT_EQ(game.GetGameSize(), Math::CVector2i(768, 1024));
    EXPECT_EQ(game.GetAppUpdater()->GetGameSize(), Math::CVector2i(768, 1024));
    EXPECT_EQ(game.GetAppUpdater()->GetScreenSize(), Math::CVector2i(1536, 2048));
    EXPECT_EQ(game.GetAppInput()->GetScreenSize(), Math::CVector2i(1536, 2048));

    // A rotation re-targets the cameras without a size event.
    context->log.clear();
    // The viewport is emptied first, so the width of 1536 found afterwards can only have been set
    // by the orientation change.
    game.GetAppUpdater()->GetCameras()->mBaseCamera.viewport = SRectangle{};
    game.UpdateOrientation(SCREEN_ROTATION_90);
    EXPECT_TRUE(context->log.empty());
    EXPECT_EQ(game.GetAppUpdater()->GetCameras()->mBaseCamera.viewport.width, 1536);
}

TEST_F(GameTest, SetScreenSizeAsksTheHost)
{
    game.SetScreenSize(Math::CVector2i(300, 400));
    EXPECT_EQ(system.requestedSize, Math::CVector2i(300, 400));
}

TEST_F(GameTest, ReleaseTearsDownInOrder)
{
    // Drops the calls made by Init, so that only those of the release remain to be compared.
    system.calls.clear();
    game.Release();
    EXPECT_EQ(game.GetAppUpdater(), nullptr);
    EXPECT_EQ(game.GetAppInput(), nullptr);
    EXPECT_EQ(game.GetTouchInput(), nullptr);
    // Only the touch device was actually made; for the sound manager, mouse and keyboard the host
    // gave null, so there is nothing to release.
    EXPECT_EQ(system.calls, std::vector<std::string>{"ReleaseTouchInput"});
    EXPECT_EQ(system.touch.releases, 1);
    // A second release must do nothing. TearDown depends on this, because it releases the game
    // once more.
    game.Release();
    EXPECT_EQ(system.calls.size(), 1u);
}

TEST_F(GameTest, DevelopmentSizeKeysAskTheHostForTheNextSizes)
{
    CAppUpdater& updater = *game.GetAppUpdater();
    // Nothing before loading has finished.
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_ROTATE, true);
    // The requested size is still the one the fake host started with, so the key asked for
    // nothing.
    EXPECT_EQ(system.requestedSize, Math::CVector2i());

    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    // Waits for loading only, not for the loading screen to fade, since the keys depend on the
    // first.
    for (int frame = 0; frame < 100 && !updater.IsLoaded(); ++frame)
        game.Update(timer);
    ASSERT_TRUE(updater.IsLoaded());
    struct SStep
    {
        int key;
        bool down;
        Math::CVector2i size;
    };
    // The steps build on each other. Going back from 540 x 960 passes 480 x 854, 480 x 800 and 320
    // x 480 and then wraps to 1600 x 2560; letting a key go changes nothing, and one step forward
    // wraps to 320 x 480 again. The swap turns the game's real screen of 640 x 960, not the size
    // last asked for, because the fake host never applied any request.
    const SStep steps[] = {
        {CKeyCodes::KEY_DEBUG_ROTATE, true, {960, 540}},
        {CKeyCodes::KEY_DEBUG_ROTATE, true, {540, 960}},
        {CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE, true, {480, 854}},
        {CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE, true, {480, 800}},
        {CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE, true, {320, 480}},
        {CKeyCodes::KEY_DEBUG_PREVIOUS_SIZE, true, {1600, 2560}},
        {CKeyCodes::KEY_DEBUG_NEXT_SIZE, false, {1600, 2560}},
        {CKeyCodes::KEY_DEBUG_NEXT_SIZE, true, {320, 480}},
        {CKeyCodes::KEY_DEBUG_SWAP_SIZE, true, {960, 640}},
    };
    for (const SStep& step : steps)
    {
        updater.OnDebugKey(step.key, step.down);
        EXPECT_EQ(system.requestedSize, step.size) << step.key;
    }
    // Fourteen steps forward come back to the same size.
    for (int i = 0; i < CAppUpdater::DEBUG_SCREEN_SIZE_COUNT; ++i)
        updater.OnDebugKey(CKeyCodes::KEY_DEBUG_NEXT_SIZE, true);
    // Coming back to 320 x 480 also shows that the swap before it did not move the place in the
    // list of sizes.
    EXPECT_EQ(system.requestedSize, Math::CVector2i(320, 480));

    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_LOSE_CONTEXT, true);
    EXPECT_TRUE(updater.IsContextLost());
}

TEST_F(GameTest, DevelopmentKeysDoNothingBeforeLoadingHasFinished)
{
    CAppUpdater& updater = *game.GetAppUpdater();
    // Tries each code from 0 to 100 rather than a list of named keys, so a key added in that range
    // is covered as well.
    for (int key = 0; key <= 100; ++key)
    {
        updater.OnDebugKey(key, true);
        EXPECT_EQ(system.requestedSize, Math::CVector2i()) << key;
        EXPECT_FALSE(updater.IsContextLost()) << key;
    }
    EXPECT_TRUE(context->log.empty());
}

TEST_F(GameTest, DevelopmentKeysReportTexturesReachTheModuleAndToggleTheOverlay)
{
    LoadFully();
    CAppUpdater& updater = *game.GetAppUpdater();
    TempFolder documents;
    // The report goes to the documents directory, so that is pointed at a temporary folder, and
    // reset below before the folder object goes out of scope.
    CFileFolders::SetDocumentsDirectory(documents.Path().c_str());
    // Letting the key go writes no report; only pressing it does.
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_TEXTURE_REPORT, false);
    EXPECT_TRUE(ReadAll(documents.Path() + CAppUpdater::TEXTURE_REPORT).empty());
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_TEXTURE_REPORT, true);
    const std::string report = ReadAll(documents.Path() + CAppUpdater::TEXTURE_REPORT);
    CFileFolders::SetDocumentsDirectory(nullptr);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the report begins with the header line.
    EXPECT_EQ(report.rfind("PATH, WIDTH, HEIGHT, BPP, SIZE\n", 0), 0u);
    // The loading screen's and the atlases' textures are loaded by now.
    EXPECT_NE(report.find(".png, "), std::string::npos);

    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_MODULE, true);
    EXPECT_EQ(context->log, std::vector<std::string>{"module debug key"});

    // The overlay exists only when the debug systems are on; without it the key is ignored.
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_STATISTICS, true);
    // The view starts out hidden, so the next press shows it and the one after hides it again.
    AppStatsView* view =
        new AppStatsView(updater.GetAppRootObject(), updater.GetFonts(), CStringId("Raridu"), nullptr, false, true);
    AppUpdaterTestAccess::GiveStatsView(updater, view);
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_STATISTICS, true);
    EXPECT_TRUE(view->IsVisible());
    // Shown, it follows the frames.
    for (int i = 0; i < 3; ++i)
        Frame();
    // Above zero only if the visible view was fed by the frames just run.
    EXPECT_GT(view->GetFpsStats().GetSmoothedFps(3), 0.0f);
    updater.OnDebugKey(CKeyCodes::KEY_DEBUG_STATISTICS, true);
    EXPECT_FALSE(view->IsVisible());

    // The reloads run on a loaded game and leave it drawing; the overdraw view goes on and off.
    const int reloads[] = {
        CKeyCodes::KEY_DEBUG_RELOAD_ALL,      CKeyCodes::KEY_DEBUG_RECOMPILE_SHADERS,
        CKeyCodes::KEY_DEBUG_NEXT_LANGUAGE,   CKeyCodes::KEY_DEBUG_RELOAD_LOADING_SCREEN,
        CKeyCodes::KEY_DEBUG_RELOAD_TEXTURES, CKeyCodes::KEY_DEBUG_OVERDRAW,
        CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1,  CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1,
        CKeyCodes::KEY_DEBUG_OVERDRAW,        CKeyCodes::KEY_DEBUG_RESUME,
    };
    // A frame follows each key, so each reload has been through an update and a draw before the
    // next one starts.
    for (int key : reloads)
    {
        updater.OnDebugKey(key, true);
        Frame();
    }
    // The overdraw key stands twice in the list, so the scene switches run with that view on and
    // this pixel is read with it off again.
    EXPECT_TRUE(PixelNear(gl.Pixel(3, 3), SRgba{GorvaneCameras::CLEAR_RED, GorvaneCameras::CLEAR_GREEN,
                                                GorvaneCameras::CLEAR_BLUE, 255}));
}

namespace
{
// Adds a sound manager that the host offers and a connection that a test can hand to the updater,
// both writing to one log.
class GameWithServicesTest : public GameTest
{
protected:
    void SetUp() override
    {
        // Set before the base class runs, because Init asks the host for its sound manager there
        // and would otherwise get null.
        system.soundManager = &sound;
        GameTest::SetUp();
    }

    // Declared before the two recorders, which hold references to it. These members are destroyed
    // before those of the base class, so it is the release in TearDown that ends the game's use of
    // the sound manager in time.
    std::vector<std::string> log;
    RecordingSoundManager sound{log};
    RecordingConnectionManager connection{log};
};
} // namespace

TEST_F(GameWithServicesTest, FocusSuspendsAndResumesTheSoundAndTellsTheConnectionWhenThereIsOne)
{
    LoadFully();
    CAppUpdater& updater = *game.GetAppUpdater();
    // Removes whatever initialising and loading may have logged, so that the comparison covers
    // only the events below.
    log.clear();
    // Without a backend connection only the sound hears of focus; a URL is dropped.
    game.OnSystemEvent(SYSTEM_EVENT_LOST_FOCUS);
    game.OnSystemEvent(SYSTEM_EVENT_GOT_FOCUS);
    game.OnSystemEvent(SYSTEM_EVENT_WILL_TERMINATE);
    updater.OnOpenUrl("grell://invite");
    EXPECT_EQ(log, (std::vector<std::string>{"sound suspend", "sound resume"}));

    log.clear();
    // From here on the connection hears of the same events, without a new game.
    AppUpdaterTestAccess::GiveConnectionManager(updater, &connection);
    game.OnSystemEvent(SYSTEM_EVENT_LOST_FOCUS);
    game.OnSystemEvent(SYSTEM_EVENT_ENTERED_BACKGROUND);
    game.OnSystemEvent(SYSTEM_EVENT_WILL_ENTER_FOREGROUND);
    game.OnSystemEvent(SYSTEM_EVENT_GOT_FOCUS);
    updater.OnOpenUrl("grell://invite");
    game.OnSystemEvent(SYSTEM_EVENT_WILL_TERMINATE);
    // Entering the background and returning from it add no entry. On both focus events the sound
    // is handled before the connection is told.
    const std::vector<std::string> expected = {
        "sound suspend",        "connection lost focus",         "sound resume",
        "connection got focus", "connection url grell://invite", "connection terminate",
    };
    EXPECT_EQ(log, expected);
    // The connection belongs to the fixture, so it is taken out of the updater before TearDown
    // releases the game and the fixture goes.
    AppUpdaterTestAccess::GiveConnectionManager(updater, nullptr);
}

namespace
{
// The whole screen in the framebuffer.
class GameDrawingTest : public GameTest
{
protected:
    // The scene below is placed as far out as 400, 100 and 100, 500, which the default framebuffer
    // of 64 x 64 would cut away.
    GameDrawingTest() : GameTest(640, 960) {}
};
} // namespace

TEST_F(GameDrawingTest, AContextReallyLostRecoversInNineFramesAndDrawsTheSameFrameAgain)
{
    LoadFully();
    CAppUpdater& updater = *game.GetAppUpdater();
    // Textures from a file and from an atlas, the clock's program, a bitmap text and a text of
    // the Unicode font, which is printed into a texture of its own.
    updater.GetResourceLocator().AddPath((std::string(GRELL_TEST_DATA_DIR) + "/").c_str());
    ASSERT_TRUE(CAtlasLoader::LoadAtlas(updater.GetCoreSystems()->GetAtlases(), "res/assetkit/kit.xml",
                                        updater.GetResourceLocator()));
    XmlText text("<Scene><SceneObjects>"
                 "<SceneObject name=\"bar\"><Mesh><LeftRightPanel><Left><Part filename=\"res/assetkit/bar_end.png\"/>"
                 "</Left><Middle><Part filename=\"res/assetkit/bar_middle.png\"/></Middle><Right><Part "
                 "filename=\"res/assetkit/bar_end.png\"/></Right><Size width=\"240\"/></LeftRightPanel></Mesh>"
                 "<Transformation><Translation x=\"100\" y=\"100\"/></Transformation></SceneObject>"
                 "<SceneObject name=\"clock\"><Mesh><ProgressClock filename=\"res/assetkit/clock.png\" "
                 "fillFraction=\"0.25\"><Scale xy=\"4\"/></ProgressClock></Mesh>"
                 "<Transformation><Translation x=\"400\" y=\"100\"/></Transformation></SceneObject>"
                 "<SceneObject name=\"badge\"><Mesh><Sprite filename=\"res/atlases/badge.png\"/></Mesh>"
                 "<Transformation><Translation x=\"100\" y=\"200\"/></Transformation></SceneObject>"
                 "<SceneObject name=\"title\"><Mesh><Text key=\"demo_title\"><Size xy=\"64\"/>"
                 "<Color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/></Text></Mesh>"
                 "<Transformation><Translation x=\"100\" y=\"400\"/></Transformation></SceneObject>"
                 "<SceneObject name=\"welcome\"><Mesh><Text key=\"demo_welcome\" font=\"Unicode\"><Size xy=\"48\"/>"
                 "<Color r=\"0\" g=\"255\" b=\"255\" a=\"255\"/><Parameter name=\"name\">Anna</Parameter></Text>"
                 "</Mesh><Transformation><Translation x=\"100\" y=\"500\"/></Transformation></SceneObject>"
                 "</SceneObjects></Scene>");
    // Holds what the scene text is parsed into, so it has to last until the final frame has been
    // drawn. Being local to the test, it is gone before TearDown releases the game.
    std::unique_ptr<CSceneResources> resources(new CSceneResources());
    updater.GetCoreSystems()->GetSceneLoader()->Parse(*resources, text.Root(), updater.GetAppRootObject());
    for (const char* name : {"bar", "clock", "badge", "title", "welcome"})
        EXPECT_NE(resources->GetSceneObject(CStringId(name)), nullptr) << name;

    Frame();
    // The reference picture; the frame after recovery must match it byte for byte.
    const std::vector<uint8_t> before = gl.ReadPixels();
    // The frame shows the pictures and both texts, not only the clear colour.
    auto count = [](const std::vector<uint8_t>& pixels, const SRgba& colour)
    {
        int found = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        {
            bool near = true;
            for (size_t c = 0; c < 3; ++c)
                near = near && std::abs(static_cast<int>(pixels[i + c]) - static_cast<int>(colour[c])) <= 8;
            found += near ? 1 : 0;
        }
        return found;
    };
    // The pictures must cover more than 100 pixels each in their colours, while the texts need
    // only more than 20, since thin letters fill less. Without these checks two equally empty
    // frames would pass the comparison at the end.
    EXPECT_GT(count(before, SRgba{40, 80, 220, 255}), 100);
    EXPECT_GT(count(before, SRgba{40, 200, 210, 255}), 100);
    EXPECT_GT(count(before, SRgba{255, 0, 0, 255}), 20);
    EXPECT_GT(count(before, SRgba{0, 255, 255, 255}), 20);

    // Every GL name goes with the context, as on a device.
    ASSERT_TRUE(gl.Context().LoseContext());
    game.OnSystemEvent(SYSTEM_EVENT_CONTEXT_LOST);
    // What the framebuffer holds before the game draws again; the frames during recovery must
    // leave it untouched.
    const std::vector<uint8_t> blank = gl.ReadPixels();
    // Runs one frame fewer than RECOVERY_STEPS, in each of which the updater still reports the
    // loss. The single frame after the loop is the step that completes the recovery.
    for (int frame = 1; frame < CAppUpdater::RECOVERY_STEPS; ++frame)
    {
        Frame();
        EXPECT_TRUE(updater.IsContextLost()) << frame;
        EXPECT_TRUE(gl.ReadPixels() == blank) << "frame " << frame << " drew";
    }
    Frame();
    EXPECT_FALSE(updater.IsContextLost());
    // One more ordinary frame, so that the picture compared comes from a frame that began with the
    // context already recovered.
    Frame();
    const std::vector<uint8_t> after = gl.ReadPixels();
    // Compared inside EXPECT_TRUE because each picture has 640 x 960 x 4 = 2,457,600 bytes, which
    // EXPECT_EQ would try to print on a mismatch.
    EXPECT_TRUE(after == before) << "the recovered frame differs";
    if (after != before)
    {
        // Both pictures are saved only when they differ, so that the difference can be looked at.
        Screenshot::Save("context_before_loss", before, gl.Width(), gl.Height());
        Screenshot::Save("context_after_recovery", after, gl.Width(), gl.Height());
    }
}
