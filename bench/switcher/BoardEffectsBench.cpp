// One frame of the level's board at 960 x 640 on the headless context (llvmpipe) while a
// booster effect plays over a full board: a remove-all match with 30 leaves in flight, the
// tractor crossing its row, and hero mode's 64 birds (a tenth of a second apart, each with its
// burst and its target's pulse). Measures the CPU time of the frame's update (playback, timelines,
// tracks, controllers, the timer manager twice) and its camera pass, on the game's thread and
// over the process. Between runs the taken pieces are drawn again outside the timing.
#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/platform/CTimer.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/texture/CTextureManager.h"
#include "gametest/AtlasBoardAssets.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/Context.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatedView.h"
#include "switcher/GrellSwitcherModule.h"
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
const int WIDTH = 960;
const int HEIGHT = 640;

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

class CEffectsFrame
{
public:
    CEffectsFrame()
    {
        if (!gl.Init(WIDTH, HEIGHT))
            return;
        const std::string bundle = GRELL_RES_DIR;
        locator.AddPath(bundle.substr(0, bundle.size() - 3).c_str());
        locator.AddPath(GRELL_RES_DIR "/");
        context = std::make_unique<COglContext>(OPENGL_ES_2_0);
        shaders = std::make_unique<CShaders>(context.get(), &locator);
        if (!CShadersLoader::Load(*shaders, GRELL_RES_DIR "/shaders.xml") ||
            !CAtlasesLoader::LoadAtlases(&atlases, "res/atlases.xml", locator))
            return;
        textures = std::make_unique<CTextureManager>(context.get(), CTextureManager::TEXTURE_RESOLUTION_FULL, false);
        program = shaders->GetShaderProgram(CStringId("TextureColor"));
        renderer = std::make_unique<CCachingShaderMeshRenderer>(program, false);
        sprites = std::make_unique<SpriteTemplates>(textures.get(), &locator, &atlases);
        crops = std::make_unique<AtlasBoardAssets>(*sprites, program);
        assets = std::make_unique<EffectPictures>(*crops);
        CoreSystems::SSystems given;
        given.screenSize = Math::CVector2i(WIDTH, HEIGHT);
        given.shaders = shaders.get();
        given.spriteTemplates = sprites.get();
        systems = std::make_unique<CoreSystems>(given);
        scene = std::make_unique<CScene>(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        camera = std::make_unique<CSceneCamera>(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
        camera->projection.Ortho(0.0f, WIDTH, HEIGHT, 0.0f, -1000.0f, 1000.0f);
        camera->UpdateFrustum();

        host.Build(
            TestLevelHost::MakeLevel(4, 100000, {{1, 1000000}}, std::vector<std::string>(8, std::string(8, '.'))));
        host.LevelLocator().RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        host.LevelLocator().RegisterUnmanagedSingleton<IAssetManager, EffectPictures>(assets.get());
        Robotlegs::Context* level = host.Module().GetContext();
        host.LevelDispatcher().AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                                [this, level](const Flash::Event&)
                                                {
                                                    if (!board)
                                                        board = std::make_unique<Robotlegs::MediatedView<BoardView>>(
                                                            level->GetLocator(), level->GetMediatorMap(), 1);
                                                });
        host.Startup();
        if (!board)
            return;
        CSceneObject* root = View().GetSceneObject();
        root->GetTransformation().translation = Math::CVector3f(WIDTH / 2.0f, HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        for (int frame = 0; frame < 600 && !Settled(); ++frame)
            Update();
        ready = Settled() && View().GetBoardObjectViews().GetSize() == 64;
    }

    ~CEffectsFrame()
    {
        board.reset();
        host.Stop();
    }

    BoardView& View() { return *board->GetView(); }
    GenericSwitcher::PlaybackQueue& Queue() { return host.Resolve<GenericSwitcher::PlaybackQueue>(); }
    bool Settled()
    {
        GenericSwitcher::PlaybackQueue& queue = Queue();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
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
    void Render(CSceneStats& stats)
    {
        scene->Render(renderer.get(), 0.0f, camera.get(), false, &stats);
        gl.Finish();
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

    CHeadlessGLContext gl;
    CMultiPathFileLocator locator;
    std::unique_ptr<COglContext> context;
    std::unique_ptr<CShaders> shaders;
    CAtlases atlases;
    std::unique_ptr<CTextureManager> textures;
    CDefaultShaderProgram* program = nullptr;
    std::unique_ptr<CCachingShaderMeshRenderer> renderer;
    std::unique_ptr<SpriteTemplates> sprites;
    std::unique_ptr<AtlasBoardAssets> crops;
    std::unique_ptr<EffectPictures> assets;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<CScene> scene;
    std::unique_ptr<CSceneCamera> camera;
    TestLevelHost host;
    std::unique_ptr<Robotlegs::MediatedView<BoardView>> board;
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
