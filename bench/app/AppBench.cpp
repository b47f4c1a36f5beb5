// The frame loop at 540 x 960 pixels (a game of 1080 x 1920 units) once loading is done, with
// no screen: one frame's update and its five passes, finished on the GL, as CPU time of the
// whole process (llvmpipe's threads count too); and a touch's way from the host's record
// through the input router to the current screen. Both report their allocations.
#include "CHeadlessApp.h"
#include "app/IRootContext.h"
#include "benchsupport/CountingAllocator.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/platform/CTouch.h"
#include "core/scene/CSceneObject.h"
#include "core/sceneloading/CQuadFactory.h"
#include "gametest/AppUpdaterTestAccess.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "wexmoorcommon/flash/Event.h"

#include <benchmark/benchmark.h>

namespace
{
const Math::CVector2i SCREEN(540, 960);
const Math::CVector2i GAME(1080, 1920);

// A root context that only counts what reaches it.
class CountingRootContext : public IRootContext
{
public:
    void Update(const CTimer& /*timer*/) override {}
    void UpdateScreenTimers(const CTimer& /*timer*/) override {}
    void EndFrame() override {}
    Flash::IEventDispatcher* GetEventDispatcher() const override { return nullptr; }
    CSceneObject* GetSceneObject() override { return nullptr; }
    bool GetAppExitRequested() const override { return false; }
    bool AreModalsActive() const override { return false; }
    void DispatchEventInCurrentModuleContext(const Flash::Event& /*event*/) override { ++dispatched; }

    long long dispatched = 0;
};

// The driver on the headless context, loaded (its loading frames not drawn), with a counting
// root context in place of the shell's.
class CApp : public CHeadlessApp
{
public:
    CApp() : CHeadlessApp(SCREEN, GAME)
    {
        if (!Start({.loading = DRAW_NONE}))
            return;
        root = new CountingRootContext();
        AppUpdaterTestAccess::ReplaceRootContext(*updater, root);
        ready = updater->IsLoaded();
    }

    // Owned by the updater.
    CountingRootContext* root = nullptr;
    bool ready = false;
};

CApp& App()
{
    static CApp app;
    return app;
}

void EmptyFrame(benchmark::State& state)
{
    CLog::SetLevel(CLog::LEVEL_WARNING);
    CApp& app = App();
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    // The first frames may still allocate (caches, GL state); the steady frame must not.
    for (int i = 0; i < 10; ++i)
    {
        app.updater->Update(app.frame);
        app.updater->Render();
    }
    app.gl.Finish();
    const long long before = CountedAllocations();
    long long frames = 0;
    for (auto _ : state)
    {
        app.updater->Update(app.frame);
        app.updater->Render();
        app.gl.Finish();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(frames);
}

// One finger going down at (x, y), moving dx to the right and lifting there.
void Finger(CTouch (&touches)[3], float x, float dx, float y)
{
    const int phases[3] = {CTouch::PHASE_BEGAN, CTouch::PHASE_MOVED, CTouch::PHASE_ENDED};
    for (int i = 0; i < 3; ++i)
    {
        touches[i].x = x + dx * static_cast<float>(i);
        touches[i].y = y;
        touches[i].identity = 1;
        touches[i].phase = phases[i];
    }
}

// A finger going down, moving and lifting, offered by the host to the input router and from
// there to the driver; the going down reaches the current screen and the hit-tester.
void TouchToScreen(benchmark::State& state)
{
    CApp& app = App();
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    CTouch touches[3];
    Finger(touches, 100.0f, 10.0f, 200.0f);
    const long long dispatchedBefore = app.root->dispatched;
    const long long before = CountedAllocations();
    long long offered = 0;
    for (auto _ : state)
    {
        for (const CTouch& touch : touches)
            app.input.OnTouch(touch);
        offered += 3;
    }
    state.counters["allocs_per_touch"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(offered);
    state.counters["screen_events_per_touch"] =
        static_cast<double>(app.root->dispatched - dispatchedBefore) / static_cast<double>(offered);
    state.SetItemsProcessed(offered);
}
// The same finger offered to 500 touchable quads in a grid, every one a scene-object input the
// hit-tester sorts and tests; the finger touches none of them, so every input is tried (the
// slowest case).
void TouchThroughInputs(benchmark::State& state)
{
    CApp& app = App();
    if (!app.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    CSceneObject root(nullptr, -1, 0);
    root.SetLayerFlags(1);
    root.SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
    CMesh mesh(SP<CMeshData>(CQuadFactory::CreateQuad(0.0f, 0.0f, 40.0f, 40.0f, 0.0f, false, false, false)), false,
               false);
    for (int i = 0; i < 500; ++i)
    {
        CSceneObject* object = new CSceneObject(&root, -1, 0);
        object->GetTransformation().translation =
            Math::CVector3f(static_cast<float>(i % 25) * 42.0f, static_cast<float>(i / 25) * 42.0f, 0.0f);
        object->GetTransformation().changed = true;
        object->SetMesh(&mesh);
        object->SetComponent(new GenericSwitcher::SceneObjectInput(object, false));
    }
    root.Update(false);
    CTouch touches[3];
    Finger(touches, 530.0f, 0.0f, 950.0f);
    for (const CTouch& touch : touches)
        app.input.OnTouch(touch);
    const long long before = CountedAllocations();
    long long offered = 0;
    for (auto _ : state)
    {
        for (const CTouch& touch : touches)
            app.input.OnTouch(touch);
        offered += 3;
    }
    state.counters["allocs_per_touch"] =
        static_cast<double>(CountedAllocations() - before) / static_cast<double>(offered);
    state.SetItemsProcessed(offered);
}
} // namespace

BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(TouchToScreen)->Unit(benchmark::kNanosecond);
BENCHMARK(TouchThroughInputs)->Unit(benchmark::kMicrosecond);
