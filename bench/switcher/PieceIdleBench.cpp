// A board of 64 pieces, every one showing its skinned model and playing its "idle" on a loop,
// loaded from the shipped scenes as the level loads them. Measures the game thread's work of a
// frame for them: the animation controllers, the bone clocks, the scene's update (poses and bone
// matrices) and the skinning of every model's vertices, which the renderer does before it
// draws; nothing is drawn. Reports the frame's CPU time and the allocations a frame makes
// (operator new counted).
#include "CBoardEngine.h"
#include "app/CoreSystems.h"
#include "app/assetkit/MultiSpriteLoader.h"
#include "benchsupport/CountingAllocator.h"
#include "benchsupport/FrameClock.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/io/CLocatedPath.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CModelCache.h"
#include "core/mesh/CSkin.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSceneLoader.h"
#include "genericswitcher/view/animation/AnimationController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int SIDE = 8;
const float TILE = 70.0f;
const float STEP = 1.0f / 60.0f;
const char* const CLIPS[] = {"item_apple", "item_carrot", "item_onion", "item_strawberry", "item_sun", "item_water"};

class CIdleBoard
{
public:
    CIdleBoard()
    {
        if (!engine.Open(64, 64))
            return;
        CoreSystems::SSystems given;
        given.spriteTemplates = engine.sprites.get();
        given.atlases = &engine.atlases;
        given.fileLocator = &engine.locator;
        systems = std::make_unique<CoreSystems>(given);
        scene = std::make_unique<CScene>(engine.shaders->GetShaderProgram(CStringId("Color")), false, false, 288, 2048);
        for (int i = 0; i < SIDE * SIDE; ++i)
        {
            if (!AddPiece(CLIPS[i % 6], i))
                return;
        }
        ready = true;
    }

    ~CIdleBoard()
    {
        // The controllers are the objects' components; the objects go with their resources.
        resources.clear();
    }

    // The game thread's part of a frame for the pieces; gives the number of models skinned anew.
    int Frame()
    {
        CSceneObject* root = scene->GetRootObject();
        GenericSwitcher::AnimationController::Update(root, STEP);
        scene->UpdateAnimation(root, STEP);
        root->Update(false);
        // As the render queue poses each model it draws, and the renderer skins it.
        int skinned = 0;
        for (CSceneObject* model : models)
        {
            CMesh* mesh = model->GetMesh();
            model->GetBoneAnimations()->UpdateBones(mesh);
            mesh->UpdateBoneMatrices();
            skinned += mesh->GetSkin() != nullptr && mesh->GetSkin()->positionsDirty ? 1 : 0;
            mesh->UpdateSkin(false);
        }
        return skinned;
    }

    // Pieces whose model shows (an animation plays).
    int Animated() const
    {
        int count = 0;
        for (const CSceneObject* model : models)
            count += model->GetVisibility() == CSceneObject::VISIBILITY_INHERIT ? 1 : 0;
        return count;
    }

    bool ready = false;

private:
    bool AddPiece(const char* clip, int index)
    {
        resources.push_back(std::make_unique<CSceneResources>());
        CSceneResources& owned = *resources.back();
        CSceneLoader loader(engine.textures.get(), engine.shaders.get(), &engine.locator, &modelCache, &engine.atlases);
        MultiSpriteLoader multiSprite(systems.get());
        loader.meshTagLoaders.PushBack(CSceneLoader::CTagLoader(CStringId("MultiSprite"), &multiSprite));
        const std::string file = std::string("res/scenes/entities/") + clip + ".xml";
        const CLocatedPath path(&engine.locator, file.c_str());
        loader.Load(owned, path.Get(), scene->GetRootObject());
        CSceneObject* object = owned.GetSceneObject(CStringId(clip));
        CSceneObject* model =
            object != nullptr ? object->Find(GenericSwitcher::AnimationController::MODEL_NAME) : nullptr;
        if (model == nullptr || model->GetMesh() == nullptr)
            return false;
        object->GetTransformation().translation =
            Math::CVector3f(TILE * static_cast<float>(index % SIDE), TILE * static_cast<float>(index / SIDE), 0.0f);
        object->GetTransformation().changed = true;
        GenericSwitcher::AnimationController* controller = new GenericSwitcher::AnimationController(nullptr, object);
        object->SetComponent(controller);
        // Each from a frame of its own, as pieces made at different times would be.
        controller->PlayAnimationLoop(CStringId("idle"));
        for (int k = 0; k < index; ++k)
            scene->UpdateAnimation(model, STEP * 0.37f);
        models.push_back(model);
        return true;
    }

    CBoardEngine engine;
    std::unique_ptr<CoreSystems> systems;
    CModelCache modelCache;
    std::unique_ptr<CScene> scene;
    std::vector<std::unique_ptr<CSceneResources>> resources;
    std::vector<CSceneObject*> models;
};

void BoardOf64IdlingModels(benchmark::State& state)
{
    CIdleBoard board;
    if (!board.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context or a piece without a model");
        return;
    }
    // The first frames settle the controllers and lay out every model.
    for (int i = 0; i < 10; ++i)
        board.Frame();
    std::vector<double> frames;
    frames.reserve(20000);
    long long skinned = 0;
    const long long before = CountedAllocations();
    for (auto _ : state)
    {
        const double start = FrameClock::ThreadSeconds();
        skinned += board.Frame();
        frames.push_back(FrameClock::ThreadSeconds() - start);
    }
    const long long allocations = CountedAllocations() - before;
    FrameClock::Report(state, frames, "");
    state.counters["allocations_per_frame"] =
        frames.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["models_shown"] = board.Animated();
    state.counters["models_skinned_per_frame"] =
        frames.empty() ? 0.0 : static_cast<double>(skinned) / static_cast<double>(frames.size());
}
} // namespace

BENCHMARK(BoardOf64IdlingModels)->Iterations(2000)->Unit(benchmark::kMicrosecond);
