// A busy effects screen: 100 endless effects of 50 particles each spread over 320 x 480, so
// that about 5,000 particles live at any time, each dying after a second and born again.
// Measures the CPU time of one frame's particle update (simulation and mesh rewrite) and,
// apart, of the scene's transform update and camera pass drawn on the headless context
// (llvmpipe, whose rasteriser threads count too), with the allocations per frame; the pass is
// also measured without GL calls, to tell the engine's part from the driver's.
#include "benchsupport/CHeadlessEngine.h"
#include "benchsupport/CountingAllocator.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CTimer.h"
#include "core/render/CCachingShaderMeshRenderer.h"
#include "core/render/CRenderStats.h"
#include "core/render/IRenderer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 480;
const int EFFECTS = 100;
const float FRAME_TIME = 1.0f / 60.0f;

// 50 particles a second living one second each: 50 alive once the effect has warmed up.
const char* const DESCRIPTION = "Texture particles/dot.png\n"
                                "BlendMode ADD\n"
                                "NumParticles 50\n"
                                "TimeToEmit -1\n"
                                "EmissionRate 0.02\n"
                                "Spread 360\n"
                                "VelocityMin 20 VelocityMax 60\n"
                                "TimeToLiveMin 1 TimeToLiveMax 1\n"
                                "SizeMin 4 4 SizeMax 6 6 SizeChangeMin 2 2 SizeChangeMax 4 4\n"
                                "RotationSpeedMin -90 RotationSpeedMax 90\n"
                                "StartColor 1 0.8 0.3 1 EndColor 1 0.2 0.1 0\n"
                                "DirectionalForce 0 -30\n";

// Takes the draws and issues no GL call: what the pass costs the engine itself.
class CNullRenderer : public IRenderer<CMesh>
{
public:
    void Render(CMesh* /*mesh*/, CMaterial& /*material*/, const CRenderData& /*data*/, CRenderStats* stats) override
    {
        if (stats != nullptr)
            ++stats->drawCalls;
    }
    void Clear(const CClearData& /*data*/) override {}
    void InvalidateCache() override {}
};

// The engine systems the application makes before its first scene, with the effects running.
class CEngine : public CHeadlessEngine
{
public:
    CEngine() : camera(-1, SRectangle{0, 0, WIDTH, HEIGHT}, true, CColorf::Black, true, 1.0f)
    {
        if (!Open(WIDTH, HEIGHT))
            return;
        renderer = new CCachingShaderMeshRenderer(shaders->GetShaderProgram(CStringId("TextureColor")), false);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        camera.projection.Ortho(0.0f, static_cast<float>(WIDTH), 0.0f, static_cast<float>(HEIGHT), -100.0f, 100.0f);
        camera.UpdateFrustum();

        system = new CParticleSystem(256);
        effects = new CParticleEffects(textures.get(), system, &locator);
        descriptionPath = (std::filesystem::temp_directory_path() / "grell_bench_particles.txt").string();
        if (FILE* file = std::fopen(descriptionPath.c_str(), "wb"))
        {
            std::fputs(DESCRIPTION, file);
            std::fclose(file);
        }
        const CStringId name("Bench");
        effects->AddParticleEffect(name, descriptionPath.c_str());
        std::srand(3);
        for (int i = 0; i < EFFECTS; ++i)
        {
            const Math::CVector2f position(static_cast<float>(20 + (i % 10) * 31),
                                           static_cast<float>(30 + (i / 10) * 46));
            if (!effects->CreateParticleEffect(name, position, scene->GetRootObject(), 0.0f, -1, true).IsValid())
                return;
        }
        // Two seconds: every effect holds its full count of particles.
        for (int i = 0; i < 120; ++i)
            Advance();
        scene->GetRootObject()->Update(false);
        ready = true;
    }

    ~CEngine()
    {
        delete system;
        delete effects;
        delete scene;
        delete renderer;
        std::remove(descriptionPath.c_str());
    }

    void Advance()
    {
        timer.Advance(FRAME_TIME);
        system->Update(timer, nullptr);
    }

    int LiveParticles() const
    {
        int live = 0;
        for (const CParticleEffect* effect : effects->GetEffects())
        {
            for (int i = 0; i < effect->GetParticleLimit(); ++i)
                live += effect->GetParticles()[i].timeLeft > 0.0f ? 1 : 0;
        }
        return live;
    }

    CCachingShaderMeshRenderer* renderer = nullptr;
    CScene* scene = nullptr;
    CSceneCamera camera;
    CParticleSystem* system = nullptr;
    CParticleEffects* effects = nullptr;
    CTimer timer;
    std::string descriptionPath;
    bool ready = false;
};

CEngine& Engine()
{
    static CEngine engine;
    return engine;
}

// Simulation, emission and the rewrite of every effect's mesh.
void ParticlesUpdate(benchmark::State& state)
{
    CEngine& engine = Engine();
    if (!engine.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    long long live = 0;
    const long long allocationsBefore = CountedAllocations();
    for (auto _ : state)
    {
        engine.Advance();
        state.PauseTiming();
        live += engine.LiveParticles();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(CountedAllocations() - allocationsBefore) / frames;
    state.counters["live_particles"] = static_cast<double>(live) / frames;
}

// The transforms and bounds of the effects' objects, then one camera pass finished on the GL.
void ParticlesRender(benchmark::State& state)
{
    CEngine& engine = Engine();
    if (!engine.ready)
    {
        state.SkipWithError("no headless OpenGL ES 2.0 context");
        return;
    }
    // Argument 0: the pass as drawn; 1: the same pass without GL calls.
    CNullRenderer nullRenderer;
    IRenderer<CMesh>* renderer = state.range(0) == 0 ? static_cast<IRenderer<CMesh>*>(engine.renderer) : &nullRenderer;
    CSceneStats stats;
    const long long allocationsBefore = CountedAllocations();
    for (auto _ : state)
    {
        // The meshes change between frames as they do in the game.
        state.PauseTiming();
        engine.Advance();
        stats.Clear();
        state.ResumeTiming();
        engine.scene->GetRootObject()->Update(false);
        engine.scene->Render(renderer, 0.0f, &engine.camera, false, &stats);
        engine.gl.Finish();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(CountedAllocations() - allocationsBefore) / frames;
    state.counters["draw_calls"] = stats.renderStats.drawCalls;
    state.counters["batched"] = stats.batched;
}

BENCHMARK(ParticlesUpdate)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(ParticlesRender)->ArgName("no_gl")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
} // namespace
