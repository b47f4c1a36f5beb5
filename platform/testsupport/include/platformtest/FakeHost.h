#pragma once
// Stand-ins for the host's tests: a surface without GL and a game that writes every call it
// receives into one shared log, so tests see what the host told the game and in which order.

#include "core/platform/CAppInitData.h"
#include "core/platform/CPlatformData.h"
#include "core/platform/CTimer.h"
#include "core/platform/IApp.h"
#include "core/platform/IInputTouch.h"
#include "core/platform/ISystem.h"
#include "platform/IQGLContextIOS.h"

#include <string>
#include <vector>

class FakeContext : public IQGLContextIOS
{
public:
    bool Init(int w, int h) override
    {
        initWidth = w;
        initHeight = h;
        width = w;
        height = h;
        return initResult;
    }
    void Deinit() override {}
    void ResizeFromLayer(int& w, int& h) override
    {
        w = width;
        h = height;
    }
    void PresentRenderBuffer() override { ++presented; }
    void SetLayerSize(int w, int h) override
    {
        width = w;
        height = h;
    }
    float GetScaleFactor() const override { return scale; }
    int GetRefreshRate() const override { return 60; }
    bool SetSwapInterval(int) override { return false; }
    bool ReadRenderBuffer(unsigned char* rgba) override
    {
        for (int i = 0; i < width * height; ++i)
        {
            rgba[i * 4] = 10;
            rgba[i * 4 + 1] = 20;
            rgba[i * 4 + 2] = 30;
            rgba[i * 4 + 3] = 255;
        }
        return readResult;
    }

    bool initResult = true;
    bool readResult = true;
    int initWidth = 0;
    int initHeight = 0;
    int width = 0;
    int height = 0;
    int presented = 0;
    float scale = 1.0f;
};

// The calls of every FakeGame, in order: "Init 540x960 r1 p4", "Update", "Render",
// "Event 3", "ScreenSize 10x20", "Orientation 2", "Release".
inline std::vector<std::string>& FakeGameLog()
{
    static std::vector<std::string> log;
    return log;
}

class FakeGame : public IApp
{
public:
    // What the next games answer to Update, and the platform data they write.
    static bool& UpdateResult()
    {
        static bool result = true;
        return result;
    }
    // Why the next games cannot be played; empty: they can.
    static std::string& Failure()
    {
        static std::string failure;
        return failure;
    }
    // What the next games answer when asked whether their picture changed.
    static bool& NeedsRenderResult()
    {
        static bool result = true;
        return result;
    }
    static int& SupportedRotations()
    {
        static int rotations = SCREEN_ROTATION_ALL;
        return rotations;
    }

    // The frame time of the last update, and the total time it carried.
    static float& LastFrameTime()
    {
        static float seconds = 0.0f;
        return seconds;
    }
    static double& LastTotalTime()
    {
        static double seconds = 0.0;
        return seconds;
    }

    static IApp* Create(ISystem* system) { return new FakeGame(system); }

    explicit FakeGame(ISystem* system) : system(system) {}

    void SetupPlatform(CPlatformData& data) override
    {
        data.width = 540;
        data.height = 960;
        data.targetFps = 60;
        data.supportedRotations = SupportedRotations();
    }
    void Init(const CAppInitData& data) override
    {
        FakeGameLog().push_back("Init " + std::to_string(data.width) + "x" + std::to_string(data.height) + " r" +
                                std::to_string(data.rotation) + " p" + std::to_string(data.platform));
        touch = system->CreateTouchInput(nullptr);
    }
    void Release() override
    {
        FakeGameLog().push_back("Release");
        system->ReleaseTouchInput(touch);
        touch = nullptr;
    }
    bool Update(const CTimer& timer) override
    {
        LastFrameTime() = timer.GetFrameTime();
        LastTotalTime() = timer.GetTime();
        if (touch != nullptr)
            touch->ProcessInput();
        FakeGameLog().push_back("Update");
        return UpdateResult();
    }
    void Render() override { FakeGameLog().push_back("Render"); }
    bool NeedsRender() override { return NeedsRenderResult(); }
    void OnSystemEvent(ESystemEvent event) override { FakeGameLog().push_back("Event " + std::to_string(event)); }
    void UpdateScreenSize(const Math::CVector2i& size) override
    {
        FakeGameLog().push_back("ScreenSize " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    void UpdateOrientation(EScreenRotation rotation) override
    {
        FakeGameLog().push_back("Orientation " + std::to_string(rotation));
    }
    const char* GetFailure() const override { return Failure().empty() ? nullptr : Failure().c_str(); }

private:
    ISystem* system;
    IInputTouch* touch = nullptr;
};

// The log's entries that start with prefix.
inline std::vector<std::string> FakeGameCalls(const char* prefix)
{
    std::vector<std::string> found;
    for (const std::string& call : FakeGameLog())
        if (call.rfind(prefix, 0) == 0)
            found.push_back(call);
    return found;
}
