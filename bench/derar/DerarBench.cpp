#include "benchsupport/CountingAllocator.h"
#include "core/platform/CTimer.h"
#include "core/platform/IFileSystem.h"
#include "core/platform/ISystem.h"
#include "derar/manager/CDerarManager.h"
#include "derar/starlevel/StarLevelRules.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace
{
// A host whose folders are one temporary folder; no device and no locale.
class BenchSystem : public ISystem, private IFileSystem
{
public:
    BenchSystem()
    {
        char pattern[] = "/tmp/grell_bench_derar_XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            folder = std::string(pattern) + "/";
    }
    ~BenchSystem() override
    {
        std::error_code error;
        if (!folder.empty())
            std::filesystem::remove_all(folder, error);
    }
    IInputTouch* CreateTouchInput(IInputTouchCallback*) override { return nullptr; }
    void ReleaseTouchInput(IInputTouch*) override {}
    IInputMouse* CreateMouseInput(IInputMouseCallback*) override { return nullptr; }
    void ReleaseMouseInput(IInputMouse*) override {}
    IInputAccelerometer* CreateAccelerometerInput(IInputAccelerometerCallback*) override { return nullptr; }
    void ReleaseAccelerometerInput(IInputAccelerometer*) override {}
    IInputKeyboard* CreateKeyboardInput(IInputKeyboardCallback*) override { return nullptr; }
    void ReleaseKeyboardInput(IInputKeyboard*) override {}
    ISoundManager* CreateSoundManager(bool, bool, bool) override { return nullptr; }
    void ReleaseSoundManager(ISoundManager*) override {}
    IFileSystem* GetFileSystem() override { return this; }
    IDevice* GetDevice() override { return nullptr; }
    IDeviceLocale* GetDeviceLocale() override { return nullptr; }
    void SetScreenSize(const Math::CVector2i&) override {}
    IPlatformProxy* GetPlatformProxy() override { return nullptr; }
    const char* GetCommandLine() override { return nullptr; }

private:
    const char* GetHomeDirectory() override { return folder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return folder.c_str(); }
    const char* GetCacheDirectory() override { return folder.c_str(); }

    std::string folder;
};

// One frame of a client with nothing to send, nothing in flight and tracking not yet due (the
// frames are short enough never to reach a publication); reports the allocations per call,
// which must be 0.
void BM_IdleManagerUpdate(benchmark::State& state)
{
    BenchSystem system;
    CDerarManager manager(&system, Math::CVector2i(640, 960), PLATFORM_LINUX, 26, nullptr);
    CTimer timer;
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        timer.Advance(0.0f);
        manager.Update(timer);
    }
    state.counters["allocations/call"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleManagerUpdate)->Unit(benchmark::kNanosecond);

// A cached toplist of 100 friends (0 sorted highest first, 1 lowest first, 2 all equal) and
// the player's new score sorted in and the file text written, as after every level update.
void BM_ToplistUpdateAndEncode(benchmark::State& state)
{
    CVector<Derar::AppToplistEntryDto> entries;
    for (int i = 0; i < 100; ++i)
    {
        const long long value = state.range(0) == 0 ? 10000 - i * 10 : state.range(0) == 1 ? i * 10 : 500;
        entries.PushBack(Derar::AppToplistEntryDto(i + 1, value));
    }
    const Derar::AppToplistDto cached(entries);
    CVector<long long> overtaken;
    size_t length = 0;
    for (auto _ : state)
    {
        const Derar::AppToplistDto updated = Derar::StarLevelRules::UpdatePlayerEntry(cached, 999, 505, overtaken);
        const std::string text = Derar::StarLevelRules::WriteToplist(updated);
        length += text.size();
    }
    benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_ToplistUpdateAndEncode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
} // namespace
