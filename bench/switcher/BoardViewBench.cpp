// One frame of the level's board mid-cascade on the headless context (llvmpipe) at 960 x 640:
// 64 pieces drawn over the grid while pops and falls run. Measures the CPU time of the frame's
// update (playback, timelines, the pieces' tracks and transforms) and of its camera pass, on
// the game's thread and over the process (llvmpipe rasterises on threads of its own), with the
// draw calls per frame as a counter. Whenever the board has settled, the next move is made
// outside the timing and the frames resume once pieces move again.
#include "CBoardScreen.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"

#include <benchmark/benchmark.h>

namespace
{
// The level screen's board, its frames run as the level screen runs them.
class CBoardFrame : public CBoardScreen
{
public:
    CBoardFrame() { ready = Open() && Start(); }

    // Makes the hinted move and runs frames until its pops and falls are under way.
    void StartCascade()
    {
        for (int frame = 0; frame < 600 && !Settled(); ++frame)
            Update();
        const SP<GenericSwitcher::PossibleSwap> swap = host.Resolve<GenericSwitcher::PossibleSwapsModel>().GetHint();
        if (!swap.IsNull())
            host.Swap(swap);
        // The swap takes 0.2 s; then the pops begin.
        for (int frame = 0; frame < 14; ++frame)
            Update();
    }
    void Update()
    {
        host.Frame();
        CSceneObject* root = View().GetSceneObject();
        CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(root);
        scene->GetRootObject()->Update(false);
    }

    bool ready = false;
};

void BoardFrameMidCascade(benchmark::State& state)
{
    CBoardFrame frame;
    if (!frame.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or bundle");
        return;
    }
    frame.StartCascade();
    // 0: the whole frame; 1: its update alone; 2: its camera pass alone, over a board held
    // mid-cascade.
    const int part = static_cast<int>(state.range(0));
    CSceneStats stats;
    int cascades = 1;
    for (auto _ : state)
    {
        if (part != 2 && frame.Settled())
        {
            state.PauseTiming();
            frame.StartCascade();
            ++cascades;
            state.ResumeTiming();
        }
        stats.Clear();
        if (part != 2)
            frame.Update();
        if (part != 1)
            frame.Render(stats);
    }
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
    state.counters["pieces"] = frame.View().GetBoardObjectViews().GetSize();
    state.counters["cascades"] = cascades;
}

// The game's own thread, and the process with llvmpipe's rasteriser threads.
BENCHMARK(BoardFrameMidCascade)->ArgName("part")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardFrameMidCascade)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
} // namespace
