/*
 * Draws an effect from the real resource files and judges the picture by its pixels. The fixture
 * loads the particle and effect descriptions, links them to a scene and renders frames of fixed
 * length into a small target. The test then compares the lit pixels with a bound worked out from
 * the same descriptions, so it follows changes to the resources without stored reference images.
 * Finally it kills the effect and expects a black frame.
 */
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/scene/CScene.h"
#include "core/scene/CSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "coretest/SceneDrawing.h"
#include "coretest/Screenshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const int WIDTH = 320;
const int HEIGHT = 480;
// Thirty frames of 1/60 s make half a second.
const int FRAMES = 30;
const float FRAME_TIME = 1.0f / 60.0f;

// The furthest a particle of the description can be from its emitter after seconds: the
// fastest start plus what the force adds (damping only slows), half the spawn area's diagonal,
// and half the diagonal of the largest quad turned any way.
float Reach(const SParticleEffectData& data, float seconds)
{
    const SParticleEmitterData& e = data.emitter;
    // A negative speed carries a particle just as far the other way, so the magnitudes are
    // compared.
    const float speed = std::fmax(std::fabs(e.velocityMin), std::fabs(e.velocityMax));
    const float force = std::hypot(data.directionalForce.x, data.directionalForce.y);
    const float growth =
        std::fmax(std::fmax(e.sizeChangeMin.x, e.sizeChangeMax.x), std::fmax(e.sizeChangeMin.y, e.sizeChangeMax.y));
    // The quad is taken as a square of its longest side. Growth counts only when positive, since a
    // shrinking quad is largest at birth.
    const float size = std::fmax(std::fmax(e.sizeMin.x, e.sizeMax.x), std::fmax(e.sizeMin.y, e.sizeMax.y)) +
                       std::fmax(growth, 0.0f) * seconds;
    // With a speed of 100, a force of 50 and 0.5 s, the first two terms give 50 + 6.25. Half the
    // diagonal of a square is its side times sqrt(2) / 2.
    return speed * seconds + 0.5f * force * seconds * seconds + 0.5f * std::hypot(e.spawnArea.x, e.spawnArea.y) +
           0.5f * std::sqrt(2.0f) * size;
}

class ParticleScreenshot : public SceneDrawing
{
protected:
    void SetUp() override
    {
        // Must come first: the context, shaders and textures used below belong to the base
        // fixture.
        SceneDrawing::SetUp();
        ASSERT_TRUE(gl.Context().Resize(WIDTH, HEIGHT));
        // The relative resource paths below are resolved against this directory.
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        scene = new CScene(shaders->GetShaderProgram(CStringId("Color")), true, false, 288, 2048);
        system = new CParticleSystem(256);
        particles = new CParticleEffects(textures, system, &locator);
        ASSERT_TRUE(CParticleEffectsLoader::Load(*particles, "res/particles/particles.xml"));
        sounds = new CSounds(&manager, 100);
        // Made last, because it is given the scene's root, the particles and the sounds.
        effects = new CEffects(CStringId("High"), scene->GetRootObject(), particles, sounds);
        ASSERT_TRUE(CEffectsLoader::Load(*effects, "res/effects.xml"));
    }

    void TearDown() override
    {
        // The effects go first because they were given the other objects, and the scene goes last
        // because its root is the parent they were given.
        delete effects;
        delete sounds;
        delete system;
        delete particles;
        delete scene;
        // The directory is set for the whole process, so it must not stay behind for other tests.
        CFileFolders::SetBundleDirectory(nullptr);
        SceneDrawing::TearDown();
    }

    // A frame in the application's order: particles, then transforms, then the pass.
    void Frame()
    {
        timer.Advance(FRAME_TIME);
        system->Update(timer, nullptr);
        scene->GetRootObject()->Update(false);
        CSceneCamera camera = MakeCamera(-1, true);
        scene->Render(renderer, 0.0f, &camera, false, nullptr);
    }

    // Null until built: if an assertion stops SetUp halfway, TearDown still runs and deletes null
    // for the rest.
    CScene* scene = nullptr;
    CSilentSoundManager manager;
    CParticleSystem* system = nullptr;
    CParticleEffects* particles = nullptr;
    CSounds* sounds = nullptr;
    CEffects* effects = nullptr;
    CTimer timer;
};
} // namespace

TEST_F(ParticleScreenshot, AnEffectAtTheCentreStaysWithinItsReachAndKillClearsIt)
{
    std::srand(1234);
    const Math::CVector2f centre(WIDTH / 2.0f, HEIGHT / 2.0f);
    CEffectHandle handle = effects->CreateEffect(CStringId("Celebrate"), centre, -1, nullptr, 0.0f, true);
    // The bound below is worked out from two descriptions, so the effect must consist of just two.
    ASSERT_EQ(handle.GetFollowParticleEffects().GetSize(), 2);
    for (int i = 0; i < FRAMES; ++i)
        Frame();

    std::vector<uint8_t> pixels = gl.ReadPixels();
    // The screen has no alpha of its own.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    EXPECT_FALSE(Screenshot::Save("particles_celebrate", pixels, WIDTH, HEIGHT).empty());

    // Particles are updated from the frame after their birth on.
    const float seconds = (FRAMES - 1) * FRAME_TIME;
    // The farther-reaching of the two descriptions sets the bound, with 2 pixels to spare for the
    // rasterised edges.
    const float reach = std::fmax(Reach(*particles->GetDescription(CStringId("Sparkle")), seconds),
                                  Reach(*particles->GetDescription(CStringId("Stars")), seconds)) +
                        2.0f;
    int warmNearCentre = 0;
    int litBeyondReach = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            // Rows are stored from the top, four bytes a pixel: row 0 lies at a scene y of 479 +
            // 0.5.
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * WIDTH + x) * 4];
            // Pixel centres, y from the bottom as the scene places things.
            const float distance = std::hypot(x + 0.5f - centre.x, (HEIGHT - 1 - y) + 0.5f - centre.y);
            // Values up to 2 count as dark, so faint traces do not fail the bound.
            const bool lit = p[0] > 2 || p[1] > 2 || p[2] > 2;
            if (distance > reach && lit)
                ++litBeyondReach;
            // The sparks are warm: red above blue.
            if (distance < 24.0f && p[0] > 80 && p[0] > p[2])
                ++warmNearCentre;
        }
    }
    EXPECT_GT(warmNearCentre, 20);
    EXPECT_EQ(litBeyondReach, 0) << "reach " << reach;

    handle.Kill();
    // The picture changes only when a frame is drawn, so one must follow Kill before the pixels
    // are read.
    Frame();
    pixels = gl.ReadPixels();
    int lit = 0;
    // No tolerance here: after Kill not even the faintest colour may remain. Alpha is left out of
    // the check.
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] > 0 || pixels[i + 1] > 0 || pixels[i + 2] > 0 ? 1 : 0;
    EXPECT_EQ(lit, 0);
}
