#pragma once
// The level screen's board on the headless context at 960 x 640: the engine systems, a scene
// drawn by an orthographic camera, and a generated 8 x 8 level with moves to spare whose board
// view is built as the level screen builds it, centred on the screen. The crops are drawn as
// their atlas pictures. A benchmark runs the frames' updates of its own.

#include "CBoardEngine.h"
#include "app/CoreSystems.h"
#include "app/IAssetManager.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "gametest/AtlasBoardAssets.h"
#include "gametest/BoardViewLevel.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"

#include <memory>

class CSceneStats;

class CBoardScreen
{
public:
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 640;

    CBoardScreen() = default;
    CBoardScreen(const CBoardScreen&) = delete;
    CBoardScreen& operator=(const CBoardScreen&) = delete;
    ~CBoardScreen();

    // The engine systems, the scene and its camera. False without a context or the bundle.
    bool Open();
    // Builds and starts the level, its board's pictures made by pictures (the crops when null),
    // and hangs the board view in the scene. False when no board view was made.
    bool Start(std::unique_ptr<IAssetManager> pictures = nullptr);

    BoardView& View() { return host.View(); }
    GenericSwitcher::PlaybackQueue& Queue() { return host.Resolve<GenericSwitcher::PlaybackQueue>(); }
    // Nothing left to play.
    bool Settled();
    // The scene's camera pass, finished on the GL.
    void Render(CSceneStats& stats);

    CBoardEngine engine;
    CDefaultShaderProgram* program = nullptr;
    std::unique_ptr<CCachingShaderMeshRenderer> renderer;
    std::unique_ptr<AtlasBoardAssets> crops;
    // What the level draws its pieces and effects with; the crops when null.
    std::unique_ptr<IAssetManager> assets;
    std::unique_ptr<CoreSystems> systems;
    std::unique_ptr<CScene> scene;
    std::unique_ptr<CSceneCamera> camera;
    BoardViewLevel host;
};
