/*
 * Sets up and draws a level's board for benchmarks: Open makes the engine, scene and camera, Start
 * builds the level over them, and Render draws the result. Open must succeed first, since Start
 * dereferences crops and systems, and Render the scene.
 */
#include "CBoardScreen.h"

#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"

#include <string>
#include <vector>

// The body runs before any member is destroyed, so the level stops while the scene, systems and
// engine still exist.
CBoardScreen::~CBoardScreen() { host.Stop(); }

bool CBoardScreen::Open()
{
    if (!engine.Open(WIDTH, HEIGHT))
        return false;
    program = engine.shaders->GetShaderProgram(CStringId("TextureColor"));
    renderer = std::make_unique<CCachingShaderMeshRenderer>(program, false);
    crops = std::make_unique<AtlasBoardAssets>(*engine.sprites, program);
    CoreSystems::SSystems given;
    given.screenSize = Math::CVector2i(WIDTH, HEIGHT);
    given.shaders = engine.shaders.get();
    given.spriteTemplates = engine.sprites.get();
    systems = std::make_unique<CoreSystems>(given);
    scene = std::make_unique<CScene>(engine.shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
    camera = std::make_unique<CSceneCamera>(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f);
    // Top is 0 and bottom is HEIGHT, so y grows downwards and one unit is one pixel.
    camera->projection.Ortho(0.0f, WIDTH, HEIGHT, 0.0f, -1000.0f, 1000.0f);
    camera->UpdateFrustum();
    return true;
}

bool CBoardScreen::Start(std::unique_ptr<IAssetManager> pictures)
{
    assets = std::move(pictures);
    IAssetManager& given = assets ? *assets : *crops;
    // Moves to spare, so that cascades never run out.
    if (!host.StartWithBoardView(
            TestLevelHost::MakeLevel(4, 100000, {{1, 1000000}}, std::vector<std::string>(8, std::string(8, '.'))),
            *systems, given))
        return false;
    CSceneObject* root = View().GetSceneObject();
    root->GetTransformation().translation = Math::CVector3f(WIDTH / 2.0f, HEIGHT / 2.0f, 0.0f);
    root->GetTransformation().changed = true;
    scene->GetRootObject()->AddSceneObject(root, -1);
    return true;
}

bool CBoardScreen::Settled()
{
    GenericSwitcher::PlaybackQueue& queue = Queue();
    // Completed entries count too, so a finished playback still in the queue keeps the board
    // unsettled.
    return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
}

void CBoardScreen::Render(CSceneStats& stats)
{
    scene->Render(renderer.get(), 0.0f, camera.get(), false, &stats);
    // Waits for the GL to finish drawing, so that time measured around Render includes the
    // rasterising.
    engine.gl.Finish();
}
