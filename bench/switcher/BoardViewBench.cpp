// One frame of the level's board mid-cascade on the headless context (llvmpipe) at 960 x 640:
// 64 pieces drawn over the grid while pops and falls run. Measures the CPU time of the frame's
// update (playback, timelines, the pieces' tracks and transforms) and of its camera pass, on
// the game's thread and over the process (llvmpipe rasterises on threads of its own), with the
// draw calls per frame as a counter. Whenever the board has settled, the next move is made
// outside the timing and the frames resume once pieces move again.
#include "app/CoreSystems.h"
#include "app/SpriteTemplates.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShaders.h"
#include "core/gl/CShadersLoader.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/platform/CHeadlessGLContext.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/sceneloading/CAtlases.h"
#include "core/sceneloading/CAtlasesLoader.h"
#include "core/sceneloading/CSpriteSceneObjectFactory.h"
#include "core/texture/CTextureManager.h"
#include "gametest/AtlasBoardAssets.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "robotlegs/Context.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatedView.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
const int WIDTH = 960;
const int HEIGHT = 640;

// The engine systems and a level whose board view is built as the level screen builds it.
class CBoardFrame
{
public:
    CBoardFrame()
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
        assets = std::make_unique<AtlasBoardAssets>(*sprites, program);
        CoreSystems::SSystems given;
        given.screenSize = Math::CVector2i(WIDTH, HEIGHT);
        given.shaders = shaders.get();
        given.spriteTemplates = sprites.get();
        systems = std::make_unique<CoreSystems>(given);
        scene = std::make_unique<CScene>(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        camera = std::make_unique<CSceneCamera>(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
        camera->projection.Ortho(0.0f, WIDTH, HEIGHT, 0.0f, -1000.0f, 1000.0f);
        camera->UpdateFrustum();

        // A generated board with moves to spare, so that cascades never run out.
        host.Build(
            TestLevelHost::MakeLevel(4, 100000, {{1, 1000000}}, std::vector<std::string>(8, std::string(8, '.'))));
        host.LevelLocator().RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(systems.get());
        host.LevelLocator().RegisterUnmanagedSingleton<IAssetManager, AtlasBoardAssets>(assets.get());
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
        CSceneObject* root = board->GetView()->GetSceneObject();
        root->GetTransformation().translation = Math::CVector3f(WIDTH / 2.0f, HEIGHT / 2.0f, 0.0f);
        root->GetTransformation().changed = true;
        scene->GetRootObject()->AddSceneObject(root, -1);
        ready = true;
    }

    ~CBoardFrame()
    {
        board.reset();
        host.Stop();
    }

    bool Settled()
    {
        GenericSwitcher::PlaybackQueue& queue = host.Resolve<GenericSwitcher::PlaybackQueue>();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
    }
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
        CSceneObject* root = board->GetView()->GetSceneObject();
        CSceneObjectAnimations::Update(root, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(root);
        scene->GetRootObject()->Update(false);
    }
    void Render(CSceneStats& stats)
    {
        scene->Render(renderer.get(), 0.0f, camera.get(), false, &stats);
        gl.Finish();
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
    std::unique_ptr<AtlasBoardAssets> assets;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<CScene> scene;
    std::unique_ptr<CSceneCamera> camera;
    TestLevelHost host;
    std::unique_ptr<Robotlegs::MediatedView<BoardView>> board;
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
    state.counters["pieces"] = frame.board->GetView()->GetBoardObjectViews().GetSize();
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
