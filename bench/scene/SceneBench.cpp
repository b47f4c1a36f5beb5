// A screen's worth of scene: 2000 nodes in a tree, 500 of them sprites over four textures, a
// tenth of those outside the view. Measures the CPU time of one frame's transform update (a
// tenth of the nodes moved) and of one camera pass drawn on the headless context (llvmpipe,
// whose rasteriser threads count too), with the draw calls per frame as counters, batched and
// unbatched.
#include "benchsupport/CHeadlessEngine.h"
#include "core/image/CImage.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/CSceneStats.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 480;
const int NODES = 2000;
const int SPRITES = 500;
const int TEXTURES = 4;
const float SPRITE_SIZE = 12.0f;

// The engine systems the application makes before its first scene.
class CEngine : public CHeadlessEngine
{
public:
    CEngine()
    {
        if (!Open(WIDTH, HEIGHT))
            return;
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        for (int i = 0; i < TEXTURES; ++i)
            spriteTextures.push_back(SolidTexture(static_cast<unsigned char>(60 * i + 40)));
        ready = true;
    }

    ~CEngine()
    {
        spriteTextures.clear();
        delete renderer;
    }

    SP<CTexture> SolidTexture(unsigned char shade)
    {
        SP<CTexture> texture = textures->CreateTexture();
        CImage image;
        image.width = 4;
        image.height = 4;
        image.format = CImage::FORMAT_RGBA8888;
        image.pixels = new unsigned char[4 * 4 * 4];
        for (int i = 0; i < 16; ++i)
        {
            image.pixels[4 * i] = shade;
            image.pixels[4 * i + 1] = static_cast<unsigned char>(255 - shade);
            image.pixels[4 * i + 2] = 128;
            image.pixels[4 * i + 3] = 255;
        }
        textures->SetTextureImageData(*texture, image, false, false);
        image.Free();
        return texture;
    }

    CCachingShaderMeshRenderer* renderer = nullptr;
    std::vector<SP<CTexture>> spriteTextures;
    bool ready = false;
};

CEngine& Engine()
{
    static CEngine engine;
    return engine;
}

// Node i hangs under node (i - 1) / 4; sprites sit on every third leaf, so that the tree has
// the depth and the mix of empty and drawn nodes of a menu screen.
class CSpriteScene
{
public:
    explicit CSpriteScene(bool batching)
        : scene(Engine().shaders->GetShaderProgram(CStringId("Color")), batching, false, 288, 2048)
        , camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f)
    {
        camera.projection.Ortho(0.0f, static_cast<float>(WIDTH), 0.0f, static_cast<float>(HEIGHT), -100.0f, 100.0f);
        camera.UpdateFrustum();

        SP<CMeshData> quad = MakeQuad();
        for (const SP<CTexture>& texture : Engine().spriteTextures)
        {
            CMaterial* material = resources.AddMaterial(new CMaterial());
            CMaterialTexture entry;
            entry.texture = texture;
            material->textures.PushBack(entry);
            materials.push_back(material);
        }

        for (int i = 0; i < NODES; ++i)
        {
            CSceneObject* parent = i == 0 ? scene.GetRootObject() : nodes[static_cast<size_t>((i - 1) / 4)];
            nodes.push_back(resources.AddSceneObject(new CSceneObject(parent, -1, 0)));
        }
        int sprites = 0;
        for (int i = NODES - 1; i > 0 && sprites < SPRITES; i -= 3)
        {
            CSceneObject* node = nodes[static_cast<size_t>(i)];
            node->SetMesh(resources.AddMesh(new CMesh(quad, false, false)));
            // Neighbours share a texture, as sprites of one atlas do.
            node->AddMaterial(materials[static_cast<size_t>(sprites / 25 % TEXTURES)]);
            // One sprite in ten is outside the view and culled.
            const bool outside = sprites % 10 == 9;
            const float x = outside ? -200.0f : static_cast<float>(sprites % 25) * SPRITE_SIZE;
            const float y = static_cast<float>(sprites / 25) * (SPRITE_SIZE * 2.0f);
            Place(node, x, y);
            ++sprites;
        }
        scene.GetRootObject()->Update(false);
    }

    // Sprites are placed absolutely: their parents stay at the origin.
    static void Place(CSceneObject* node, float x, float y)
    {
        node->GetTransformation().translation = Math::CVector3f(x, y, 0.0f);
        node->GetTransformation().changed = true;
    }

    static SP<CMeshData> MakeQuad()
    {
        SP<CMeshData> data(new CMeshData(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, false, false, 3));
        const float s = SPRITE_SIZE;
        const float positions[12] = {0, 0, 0, s, 0, 0, 0, s, 0, s, s, 0};
        const float uvs[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        const unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 12; ++i)
            data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats()[i] = positions[i];
        for (int i = 0; i < 8; ++i)
            data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats()[i] = uvs[i];
        for (int i = 0; i < 6; ++i)
            data->GetIndices()[i] = indices[i];
        data->UpdateBoundingBox();
        return data;
    }

    CSceneResources resources;
    CScene scene;
    CSceneCamera camera;
    std::vector<CMaterial*> materials;
    std::vector<CSceneObject*> nodes;
};

void ReportCounters(benchmark::State& state, const CSceneStats& stats)
{
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
    state.counters["batched"] = stats.batched;
    state.counters["culled"] = stats.culled;
}

// A frame's transform update with a tenth of the nodes moved, as animations do.
void SceneUpdate(benchmark::State& state)
{
    if (!Engine().ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    CSpriteScene sprites(true);
    int frame = 0;
    for (auto _ : state)
    {
        for (size_t i = static_cast<size_t>(frame % 10); i < sprites.nodes.size(); i += 10)
        {
            CTransformation& placement = sprites.nodes[i]->GetTransformation();
            // A new value each time: an unchanged one would be filtered out before any rebuild.
            placement.translation.z = 0.01f * static_cast<float>(frame % 100);
            placement.changed = true;
        }
        sprites.scene.GetRootObject()->Update(false);
        ++frame;
    }
    state.counters["nodes"] = sprites.scene.GetNumSceneObjects();
}

// One camera pass: tree walk, culling, sorting, batching and the draws, finished on the GL.
void SceneRender(benchmark::State& state)
{
    if (!Engine().ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    CSpriteScene sprites(state.range(0) != 0);
    CSceneStats stats;
    for (auto _ : state)
    {
        stats.Clear();
        sprites.scene.Render(Engine().renderer, 0.0f, &sprites.camera, false, &stats);
        Engine().gl.Finish();
    }
    ReportCounters(state, stats);
}

BENCHMARK(SceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneRender)->ArgName("batching")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
} // namespace
