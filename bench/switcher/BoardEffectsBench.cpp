// One frame of the level's board at 960 x 640 on the headless context (llvmpipe) while a
// booster effect plays over a full board: a remove-all match with 30 leaves in flight, the
// tractor crossing its row, and hero mode's 64 birds (a tenth of a second apart, each with its
// burst and its target's pulse). Measures the CPU time of the frame's update (playback, timelines,
// tracks, controllers, the timer manager twice) and its camera pass, on the game's thread and
// over the process. Between runs the taken pieces are drawn again outside the timing.
#include "CBoardScreen.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/playback/FlyingTootletHelper.h"
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdMatchPlaybackStep.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The crops' pictures for the leaves and the tractor too, so that they are drawn.
class EffectPictures : public IAssetManager
{
public:
    explicit EffectPictures(AtlasBoardAssets& crops) : crops(crops) {}
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        if (id == CStringId("match5_leaf"))
            return crops.CreateSceneObject(CStringId("item_water_sprout"));
        if (id == CStringId("tractor") || id == CStringId("tootlet_heromode"))
            return crops.CreateSceneObject(CStringId("item_apple_grumpy"));
        return crops.CreateSceneObject(id);
    }
    void ReleaseSceneObject(CSceneObject& object) override { crops.ReleaseSceneObject(object); }
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

private:
    AtlasBoardAssets& crops;
};

// The level screen's full board, settled, with the effects' pictures.
class CEffectsFrame : public CBoardScreen
{
public:
    CEffectsFrame()
    {
        if (!Open() || !Start(std::make_unique<EffectPictures>(*crops)))
            return;
        for (int frame = 0; frame < 600 && !Settled(); ++frame)
            Update();
        ready = Settled() && View().GetBoardObjectViews().GetSize() == 64;
    }

    // The level's update as the application runs it, with the board's tracks and controllers.
    void Update()
    {
        host.Frame();
        timer.Advance(1.0f / 60.0f);
        Flash::TimerManager::Get().Update(timer);
        Flash::TimerManager::Get().Update(timer);
        CSceneObject* root = View().GetSceneObject();
        CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
        GenericSwitcher::AnimationController::Update(root, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(root);
        scene->GetRootObject()->Update(false);
    }
    // Every piece of the model drawn again where it stands.
    void RedrawTakenPieces()
    {
        GenericSwitcher::IBoardModel& model = host.Resolve<GenericSwitcher::IBoardModel>();
        for (const SP<GenericSwitcher::BoardObjectFacet>& piece : model.GetBoardObjects())
        {
            if (!View().GetBoardObjectViewById(piece->GetInstanceId()).IsNull())
                continue;
            View().CreateBoardObjectView(piece->GetInstanceId(), assets->CreateSceneObject(CStringId("item_apple")),
                                         piece->GetTileCoordinates(), 0);
        }
    }

    CTimer timer;
    bool ready = false;
};

// Queues a remove-all match over the first 30 pieces and runs it until its leaves fly.
RemoveAllItemsWithSameIdMatchPlaybackStep* LaunchLeaves(CEffectsFrame& frame)
{
    frame.RedrawTakenPieces();
    for (int i = 0; i < 600 && !frame.Settled(); ++i)
        frame.Update();
    CVector<unsigned int> matched;
    CVector<RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData> targets;
    const CVector<SP<BoardObjectView>>& views = frame.View().GetBoardObjectViews();
    for (int i = 0; i < views.GetSize() && targets.GetSize() < 30; ++i)
    {
        if (i < 3)
            matched.PushBack(views[i]->GetId());
        RemoveAllItemsWithSameIdBoosterPlaybackStepBoardObjectData target;
        target.instanceId = views[i]->GetId();
        targets.PushBack(target);
    }
    RemoveAllItemsWithSameIdMatchPlaybackStep* step = new RemoveAllItemsWithSameIdMatchPlaybackStep(
        frame.host.Resolve<GenericSwitcher::TimelineManager>(), frame.View(), *frame.assets, Flash::TimerManager::Get(),
        matched, GenericSwitcher::TileCoordinates(3, 3), targets, ItemTargetFlightStarter());
    frame.Queue().QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(step));
    for (int i = 0; i < 120 && step->GetLeavesInFlight() == 0; ++i)
        frame.Update();
    return step;
}

void BoardFrameRemoveAllMatchLeaves(benchmark::State& state)
{
    CEffectsFrame frame;
    if (!frame.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or bundle");
        return;
    }
    RemoveAllItemsWithSameIdMatchPlaybackStep* step = LaunchLeaves(frame);
    CSceneStats stats;
    double leaves = 0.0;
    int frames = 0;
    for (auto _ : state)
    {
        if (step->GetLeavesInFlight() == 0)
        {
            state.PauseTiming();
            step = LaunchLeaves(frame);
            state.ResumeTiming();
        }
        leaves += step->GetLeavesInFlight();
        ++frames;
        stats.Clear();
        frame.Update();
        frame.Render(stats);
    }
    state.counters["leaves"] = frames > 0 ? leaves / frames : 0.0;
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
}

// Queues the tractor along row 4, taking its pieces, and runs it until it is on the board.
HorizontalRemoveItemBoosterPlaybackStep* StartTractor(CEffectsFrame& frame)
{
    frame.RedrawTakenPieces();
    for (int i = 0; i < 600 && !frame.Settled(); ++i)
        frame.Update();
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    parameters.row = 4;
    GenericSwitcher::IBoardModel& model = frame.host.Resolve<GenericSwitcher::IBoardModel>();
    for (const SP<GenericSwitcher::BoardObjectFacet>& piece : model.GetBoardObjects())
    {
        if (piece->GetTileCoordinates().GetRow() == 4)
            parameters.removedIds.PushBack(piece->GetInstanceId());
    }
    HorizontalRemoveItemBoosterPlaybackStep* step = new HorizontalRemoveItemBoosterPlaybackStep(
        frame.host.Resolve<GenericSwitcher::TimelineManager>(), frame.View(), *frame.assets, *frame.systems, parameters,
        ItemTargetFlightStarter());
    frame.Queue().QueuePlaybackStep(SP<GenericSwitcher::PlaybackStep>(step));
    return step;
}

void BoardFrameTractorRun(benchmark::State& state)
{
    CEffectsFrame frame;
    if (!frame.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or bundle");
        return;
    }
    StartTractor(frame);
    CSceneStats stats;
    for (auto _ : state)
    {
        // The run lasts until the tractor has gone, which lets the queue go.
        if (frame.Queue().GetRunningCount() == 0)
        {
            state.PauseTiming();
            StartTractor(frame);
            state.ResumeTiming();
        }
        stats.Clear();
        frame.Update();
        frame.Render(stats);
    }
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
}

// One bird per piece of the full board, as hero mode sends them.
struct SBirds
{
    std::vector<SP<FlyingTootletHelper>> birds;
    int landed = 0;
};

void LaunchBirds(CEffectsFrame& frame, SBirds& flock)
{
    flock.birds.clear();
    flock.landed = 0;
    frame.RedrawTakenPieces();
    for (int i = 0; i < 600 && !frame.Settled(); ++i)
        frame.Update();
    float delay = 0.0f;
    for (const SP<BoardObjectView>& piece : frame.View().GetBoardObjectViews())
    {
        if (flock.birds.size() == 64)
            break;
        SP<FlyingTootletHelper> bird(new FlyingTootletHelper(*frame.systems, *frame.assets,
                                                             frame.host.Resolve<GenericSwitcher::TimelineManager>(),
                                                             frame.View(), piece->GetId(), 3, delay));
        bird->AddEventListener(FlyingTootletHelper::CompleteEvent::COMPLETE,
                               [&flock](const Flash::Event&) { ++flock.landed; });
        flock.birds.push_back(bird);
        bird->Start();
        delay += 0.1f;
    }
}

void BoardFrameHeroModeBirds(benchmark::State& state)
{
    CEffectsFrame frame;
    if (!frame.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or bundle");
        return;
    }
    SBirds flock;
    LaunchBirds(frame, flock);
    CSceneStats stats;
    double flying = 0.0;
    int frames = 0;
    for (auto _ : state)
    {
        if (flock.landed >= static_cast<int>(flock.birds.size()))
        {
            state.PauseTiming();
            LaunchBirds(frame, flock);
            state.ResumeTiming();
        }
        flying += static_cast<double>(flock.birds.size()) - flock.landed;
        ++frames;
        stats.Clear();
        frame.Update();
        frame.Render(stats);
    }
    state.counters["birds"] = static_cast<double>(flock.birds.size());
    state.counters["unlanded"] = frames > 0 ? flying / frames : 0.0;
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
}

BENCHMARK(BoardFrameRemoveAllMatchLeaves)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardFrameRemoveAllMatchLeaves)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BoardFrameTractorRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardFrameTractorRun)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BoardFrameHeroModeBirds)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardFrameHeroModeBirds)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
} // namespace
