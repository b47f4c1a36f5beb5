#include "app/CClearScreenUpdater.h"
#include "app/CGame.h"
#include "core/platform/CAppInitData.h"
#include "core/platform/CPlatformData.h"
#include "core/platform/CTimer.h"
#include "core/platform/IInputTouch.h"
#include "core/platform/ISystem.h"
#include "coretest/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
    IInputTouch* CreateTouchInput(IInputTouchCallback*) override
    {
        calls.push_back("CreateTouchInput");
        return &touch;
    }
    void ReleaseTouchInput(IInputTouch*) override { calls.push_back("ReleaseTouchInput"); }
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override
    {
        calls.push_back("CreateMouseInput");
        return nullptr;
    }
    void ReleaseMouseInput(IInputMouse*) override { calls.push_back("ReleaseMouseInput"); }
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
        return nullptr;
    }
    void ReleaseSoundManager(ISoundManager*) override { calls.push_back("ReleaseSoundManager"); }
    IFileSystem* GetFileSystem() override { return nullptr; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return nullptr; }
    void SetScreenSize(const Math::CVector2i& size) override { requestedSize = size; }
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return commandLine; }

    CountingTouchInput touch;
    std::vector<std::string> calls;
    const char* commandLine = nullptr;
    Math::CVector2i requestedSize;
};

CAppInitData InitData(int width, int height)
{
    CAppInitData data;
    data.width = width;
    data.height = height;
    data.platform = PLATFORM_LINUX;
    return data;
}

// A game initialised on a 640 x 960 buffer, with the updater's calls of Init forgotten.
class GameTest : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        game.Init(InitData(640, 960));
        ASSERT_NE(game.GetAppUpdater(), nullptr);
        startCalls = game.GetAppUpdater()->GetCalls().size();
    }
    void TearDown() override { game.Release(); }

    std::vector<std::string> UpdaterCallsSinceInit() const
    {
        const std::vector<std::string>& calls = game.GetAppUpdater()->GetCalls();
        return std::vector<std::string>(calls.begin() + static_cast<long>(startCalls), calls.end());
    }

    FakeSystem system;
    CGame game{&system};
    size_t startCalls = 0;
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
    for (int event = SYSTEM_EVENT_LOST_FOCUS; event <= SYSTEM_EVENT_MEMORY_WARNING; ++event)
        game.OnSystemEvent(static_cast<ESystemEvent>(event));
    game.UpdateScreenSize(Math::CVector2i(100, 200));
    game.UpdateOrientation(SCREEN_ROTATION_90);
    EXPECT_EQ(game.GetAppUpdater(), nullptr);
    CTimer timer;
    EXPECT_TRUE(game.Update(timer));
    game.Render();
    game.Release();
    EXPECT_TRUE(system.calls.empty());
}

TEST_F(GameTest, InitSizesTheGameAndMakesTheDevicesTheHostOffers)
{
    EXPECT_EQ(game.GetScreenSize(), Math::CVector2i(640, 960));
    EXPECT_EQ(game.GetGameSize(), Math::CVector2i(1280, 1920));
    EXPECT_EQ(game.GetAppUpdater()->GetCalls(), std::vector<std::string>{"UpdateProjection 1280x1920 640x960"});
    // The mouse is asked for first; the touch device only because there is none.
    const std::vector<std::string> expected = {"CreateSoundManager", "CreateMouseInput", "CreateTouchInput",
                                               "CreateKeyboardInput"};
    EXPECT_EQ(system.calls, expected);
    EXPECT_EQ(system.touch.inits, 1);
}

TEST_F(GameTest, UpdateDrainsTheTouchDeviceThenRendersTheClearColour)
{
    CTimer timer;
    timer.Advance(1.0f / 60.0f);
    EXPECT_TRUE(game.Update(timer));
    EXPECT_EQ(system.touch.processed, 1);
    game.Render();
    EXPECT_EQ(game.GetAppUpdater()->GetFramesRendered(), 1);
    EXPECT_TRUE(PixelNear(gl.Pixel(3, 3), SRgba{CClearScreenUpdater::CLEAR_RED, CClearScreenUpdater::CLEAR_GREEN,
                                                CClearScreenUpdater::CLEAR_BLUE, 255}));
}

TEST_F(GameTest, SystemEventsReachTheUpdaterByTheTable)
{
    struct SCase
    {
        ESystemEvent event;
        std::vector<std::string> calls;
    };
    const SCase cases[] = {
        {SYSTEM_EVENT_LOST_FOCUS, {"AppLostFocus"}},
        {SYSTEM_EVENT_GOT_FOCUS, {"AppGotFocus"}},
        {SYSTEM_EVENT_WILL_TERMINATE, {"AppWillTerminate"}},
        {SYSTEM_EVENT_ENTERED_BACKGROUND, {"AppSuspend"}},
        {SYSTEM_EVENT_WILL_ENTER_FOREGROUND, {"AppResume"}},
        {SYSTEM_EVENT_UNUSED, {}},
        {SYSTEM_EVENT_CONTEXT_LOST, {"AppReleaseContext", "UpdateProjection 1280x1920 640x960", "AppRecreateContext"}},
        {SYSTEM_EVENT_MEMORY_WARNING, {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.event);
        startCalls = game.GetAppUpdater()->GetCalls().size();
        game.OnSystemEvent(test.event);
        EXPECT_EQ(UpdaterCallsSinceInit(), test.calls);
    }
}

TEST_F(GameTest, ScreenSizeChangesReachTheUpdaterOnlyWhenTheSizeDiffers)
{
    game.UpdateScreenSize(Math::CVector2i(640, 960));
    EXPECT_TRUE(UpdaterCallsSinceInit().empty());

    game.UpdateScreenSize(Math::CVector2i(1536, 2048));
    const std::vector<std::string> expected = {"UpdateProjection 768x1024 1536x2048", "ScreenSizeChanged 768x1024"};
    EXPECT_EQ(UpdaterCallsSinceInit(), expected);
    EXPECT_EQ(game.GetGameSize(), Math::CVector2i(768, 1024));

    startCalls = game.GetAppUpdater()->GetCalls().size();
    game.UpdateOrientation(SCREEN_ROTATION_90);
    EXPECT_EQ(UpdaterCallsSinceInit(), std::vector<std::string>{"UpdateProjection 768x1024 1536x2048"});
}

TEST_F(GameTest, SetScreenSizeAsksTheHost)
{
    game.SetScreenSize(Math::CVector2i(300, 400));
    EXPECT_EQ(system.requestedSize, Math::CVector2i(300, 400));
}

TEST_F(GameTest, ReleaseTearsDownInOrder)
{
    system.calls.clear();
    game.Release();
    EXPECT_EQ(game.GetAppUpdater(), nullptr);
    EXPECT_EQ(game.GetTouchInput(), nullptr);
    EXPECT_EQ(system.calls, std::vector<std::string>{"ReleaseTouchInput"});
    EXPECT_EQ(system.touch.releases, 1);
    game.Release();
    EXPECT_EQ(system.calls.size(), 1u);
}
