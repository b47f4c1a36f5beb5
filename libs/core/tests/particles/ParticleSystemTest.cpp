/*
 * Runs the particle classes together on the shipped description list, with real textures and scene
 * objects. The registry looks up a description by name, finds or makes an effect object with a
 * shared material, and hands it to the system, which gives it a slot and a key. Tests then step
 * the system by fixed frame times and look at handles, effect objects and materials. A handle
 * follows its effect by key, so it turns invalid once the system has dropped the effect, and the
 * object is then free for another start. Killing an effect does not empty its slot by itself; the
 * next update does that.
 */
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
const CStringId SPARKLE("Sparkle");
const CStringId STARS("Stars");
const CStringId PUFF("Puff");

// The shipped descriptions in a registry over a particle system of the application's size,
// with textures found the way the application finds them.
class ParticleSystem : public SceneDrawing
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the textures and the locator handed to the registry
        // below belong to it.
        SceneDrawing::SetUp();
        // A fixed seed makes std::rand give the same sequence in every test, so whatever draws
        // from it repeats from run to run.
        std::srand(11);
        // Set before the load, which names the list by a relative path.
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        // The overflow test counts on exactly this many slots.
        system = new CParticleSystem(256);
        effects = new CParticleEffects(textures, system, &locator);
        // A fatal failure in SetUp keeps the test body from running, so the tests can take the
        // three shipped descriptions for granted.
        ASSERT_TRUE(CParticleEffectsLoader::Load(*effects, "res/particles/particles.xml"));
    }

    void TearDown() override
    {
        // The system lets go of the effects before the registry deletes them.
        delete system;
        delete effects;
        // The bundle directory is static state and would otherwise carry over into later tests.
        CFileFolders::SetBundleDirectory(nullptr);
        SceneDrawing::TearDown();
    }

    // Starts an effect under the root by way of the registry. The final true asks for the reset of
    // the material's light state; the light state test passes false there to show the difference.
    CParticleEffectHandle Start(const CStringId& name, float depth = 0.0f)
    {
        return effects->CreateParticleEffect(name, Math::CVector2f(32.0f, 32.0f), &root, depth, -1, true);
    }

    // Advances the timer before each update, so that the system sees the new frame time. At the
    // default step 60 frames make one second, and Frames(240) covers about four.
    void Frames(int count, float seconds = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            timer.Advance(seconds);
            system->Update(timer, nullptr);
        }
    }

    // Parent of the started effects. As a fixture member it is still there when TearDown deletes
    // the system and the registry.
    CSceneObject root{nullptr, -1, 0};
    CParticleSystem* system = nullptr;
    CParticleEffects* effects = nullptr;
    CTimer timer;
};
} // namespace

TEST_F(ParticleSystem, TheShippedListGivesEachDescriptionItsMaterial)
{
    struct SCase
    {
        CStringId name;
        int particleCount;
        // FACTOR_ONE adds the particle's colour to what lies behind it; FACTOR_ONE_MINUS_SRC_ALPHA
        // lets it cover the background in proportion to its alpha.
        int destination;
        int columns;
    };
    const SCase cases[] = {
        {SPARKLE, 40, CBlendState::FACTOR_ONE, 1},
        {STARS, 16, CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA, 4},
        {PUFF, 8, CBlendState::FACTOR_ONE_MINUS_SRC_ALPHA, 1},
    };
    for (const SCase& c : cases)
    {
        const SParticleEffectData* description = effects->GetDescription(c.name);
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->particleCount, c.particleCount);
        EXPECT_EQ(description->emitter.textureFramesX, c.columns);
        CMaterial* material = effects->GetMaterial(c.name);
        ASSERT_NE(material, nullptr);
        EXPECT_TRUE(material->blend.IsEnabled());
        EXPECT_EQ(material->blend.GetSource(), CBlendState::FACTOR_SRC_ALPHA);
        EXPECT_EQ(material->blend.GetDestination(), c.destination);
        EXPECT_TRUE(material->depth.IsTestEnabled());
        // Particles are hidden by nearer geometry but leave the depth buffer alone, so that one
        // translucent quad does not cut away another drawn later behind it.
        EXPECT_FALSE(material->depth.IsWriteEnabled());
        ASSERT_EQ(material->textures.GetSize(), 1);
        EXPECT_EQ(material->textures[0].filters.bits, 0x39);
        // The real picture, not the placeholder.
        EXPECT_EQ(material->textures[0].texture->GetWidth(), c.columns == 4 ? 128u : 32u);
    }
    // Materials are shared by texture and blending. Stars and Puff blend alike, but their pictures
    // are 128 and 32 pixels wide, so each needs its own and the count is three.
    EXPECT_EQ(effects->GetNumMaterials(), 3);
}

TEST_F(ParticleSystem, DescriptionsWithTheSameTextureAndBlendingShareOneMaterial)
{
    TempFolder folder;
    const std::string a = folder.Write("a.txt", "Texture particles/dot.png BlendMode ADD NumParticles 3");
    const std::string b = folder.Write("b.txt", "Texture particles/dot.png BlendMode ADD NumParticles 5");
    effects->AddParticleEffect(CStringId("A"), a.c_str());
    effects->AddParticleEffect(CStringId("B"), b.c_str());
    EXPECT_EQ(effects->GetMaterial(CStringId("A")), effects->GetMaterial(CStringId("B")));
    // A, B and Sparkle ask for 3, 5 and 40 particles. The particle count plays no part in the
    // choice of material, so all three get the same one and the total below stays at three.
    EXPECT_EQ(effects->GetMaterial(CStringId("A")), effects->GetMaterial(SPARKLE));
    EXPECT_EQ(effects->GetNumMaterials(), 3);
}

TEST_F(ParticleSystem, FinishedEffectObjectsAreReusedInTheOrderTheyWereMade)
{
    CParticleEffectHandle first = Start(STARS);
    CParticleEffectHandle second = Start(STARS);
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    CParticleEffect* firstEffect = first.GetEffect();
    ASSERT_NE(firstEffect, second.GetEffect());
    // The two effects are separate objects, yet they draw with the one material of their
    // description.
    EXPECT_EQ(firstEffect->GetSceneObject()->GetMaterial(0), second.GetEffect()->GetSceneObject()->GetMaterial(0));
    EXPECT_EQ(firstEffect->GetSceneObject()->GetName(), STARS);
    // Until both have emitted for their second and their last particle has died.
    Frames(240);
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(second.IsValid());
    // A different description is started on purpose: a free object is taken whatever it ran
    // before, so the one that ran Stars now runs Sparkle.
    CParticleEffectHandle third = Start(SPARKLE);
    EXPECT_EQ(third.GetEffect(), firstEffect);
    // The third start took a free object instead of adding one to the list.
    EXPECT_EQ(effects->GetEffects().GetSize(), 2);
    // A reused object keeps the name it was first given.
    EXPECT_EQ(firstEffect->GetSceneObject()->GetName(), STARS);
    EXPECT_EQ(firstEffect->GetSceneObject()->GetParent(), &root);
}

TEST_F(ParticleSystem, HandlesFollowTheirEffectUntilItIsDropped)
{
    CParticleEffectHandle handle = Start(SPARKLE);
    Frames(10);
    ASSERT_TRUE(handle.IsAlive());
    // Stop ends the emission only. The effect is no longer alive, but it keeps its slot while
    // particles remain, so the handle stays valid.
    handle.Stop();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_TRUE(handle.IsValid());
    // The last particles live out their lives; then the system drops the effect.
    Frames(60);
    EXPECT_FALSE(handle.IsValid());
    // The handle has found its effect gone in the check above and given up its key.
    EXPECT_EQ(handle.GetKey(), -1);

    // Paused: neither counted as active nor emitting, yet still running.
    CParticleEffectHandle paused = Start(PUFF);
    CParticleEffectHandle running = Start(PUFF);
    paused.SetPaused(true);
    EXPECT_EQ(effects->GetNumActiveParticleEffects(), 1);
    Frames(5);
    // Five frames are enough for the running effect to emit, while the paused one must not have
    // begun.
    EXPECT_FALSE(paused.GetEffect()->HasParticles());
    EXPECT_TRUE(running.GetEffect()->HasParticles());

    // A killed effect waits in its slot, not counted, until the next update drops it.
    running.Kill();
    EXPECT_EQ(effects->GetNumActiveParticleEffects(), 0);
    EXPECT_TRUE(running.IsValid());
    Frames(1);
    EXPECT_FALSE(running.IsValid());
}

TEST_F(ParticleSystem, AKilledObjectRestartedBeforeTheNextUpdateKeepsItsSlotAndKey)
{
    CParticleEffectHandle old = Start(SPARKLE);
    const int key = old.GetKey();
    old.Kill();
    // No update lies between the kill and this start, so the killed object still sits in its slot.
    // The start picks that object and keeps slot and key, which means the old handle now refers to
    // the Stars run as well.
    CParticleEffectHandle restarted = Start(STARS);
    EXPECT_EQ(restarted.GetKey(), key);
    EXPECT_EQ(old.GetEffect(), restarted.GetEffect());
    // These updates must not carry out the drop that the kill had left pending, or the restarted
    // effect would vanish.
    Frames(3);
    EXPECT_TRUE(old.IsValid());
    EXPECT_TRUE(restarted.GetEffect()->HasParticles());
}

TEST_F(ParticleSystem, ClearingTheSystemInvalidatesEveryHandle)
{
    CParticleEffectHandle handles[3] = {Start(SPARKLE), Start(STARS), Start(PUFF)};
    Frames(2);
    system->ClearEffects();
    for (CParticleEffectHandle& handle : handles)
    {
        // The order of these checks matters. After the clear the handle still holds its old key;
        // the IsValid call that finds the effect gone is what sets the key to -1.
        EXPECT_GT(handle.GetKey(), 0);
        EXPECT_FALSE(handle.IsValid());
        EXPECT_EQ(handle.GetKey(), -1);
        // Operations on an invalid handle do nothing.
        handle.Stop();
        handle.Kill();
        handle.SetPaused(true);
        EXPECT_FALSE(handle.IsAlive());
    }
    // Clearing empties the system's slots but not the registry's list: the objects stay there,
    // detached from the root and free for reuse.
    for (CParticleEffect* effect : effects->GetEffects())
    {
        EXPECT_TRUE(effect->IsFree());
        EXPECT_EQ(effect->GetSceneObject()->GetParent(), nullptr);
    }
    // Keys are never given again.
    EXPECT_GT(Start(SPARKLE).GetKey(), 3);
}

TEST_F(ParticleSystem, The257thEffectOfA256SlotSystemIsStoppedAtOnce)
{
    for (int i = 0; i < 256; ++i)
        ASSERT_TRUE(Start(SPARKLE).IsValid()) << i;
    // With all 256 slots taken the system refuses the effect, and the handle comes back without a
    // key.
    CParticleEffectHandle overflow = Start(SPARKLE);
    EXPECT_EQ(overflow.GetKey(), -1);
    EXPECT_FALSE(overflow.IsValid());
    // Index 256 is the 257th object. The registry had no free one left and made it before the
    // system turned it down.
    CParticleEffect* refused = effects->GetEffects()[256];
    EXPECT_TRUE(refused->IsFree());
    EXPECT_FALSE(refused->IsAlive());
    EXPECT_EQ(refused->GetSceneObject()->GetParent(), nullptr);
    // A refusal undoes the whole start: the object is off the root and hidden, so nothing of it is
    // left in the scene.
    EXPECT_EQ(refused->GetSceneObject()->GetVisibility(), CSceneObject::VISIBILITY_NEVER);
    Frames(3);
    EXPECT_FALSE(refused->HasParticles());
    // The refused object is free for the next start, which is refused again while full.
    EXPECT_FALSE(Start(STARS).IsValid());
    // Still 257: the Stars start took the refused object at index 256 and did not make another.
    EXPECT_EQ(effects->GetEffects().GetSize(), 257);
    // One emptied slot is enough for the next start to be accepted.
    system->RemoveEffectIndex(0);
    EXPECT_TRUE(Start(STARS).IsValid());
}

TEST_F(ParticleSystem, AdditiveEffectsSitOneUnitInFront)
{
    EXPECT_EQ(Start(SPARKLE).GetEffect()->GetSceneObject()->GetTransformation().translation.z, 1.0f);
    EXPECT_EQ(Start(STARS).GetEffect()->GetSceneObject()->GetTransformation().translation.z, 0.0f);
    // The unit is added to the requested depth and does not replace it: 2 + 1 = 3. Stars, which
    // does not blend additively, stays at the depth it was given.
    EXPECT_EQ(Start(SPARKLE, 2.0f).GetEffect()->GetSceneObject()->GetTransformation().translation.z, 3.0f);
}

TEST_F(ParticleSystem, StartingWithResetPutsTheSharedLightStateBack)
{
    // Effects of one description share this material, so a light change left on it would also show
    // in later effects.
    CMaterial* material = effects->GetMaterial(SPARKLE);
    material->lightState.ambient = CColorf(1.0f, 0.0f, 0.0f, 1.0f);
    // Without the reset the red ambient colour stays as it was set.
    effects->CreateParticleEffect(SPARKLE, Math::CVector2f(), &root, 0.0f, -1, false);
    EXPECT_EQ(material->lightState.ambient, CColorf(1.0f, 0.0f, 0.0f, 1.0f));
    Start(SPARKLE);
    EXPECT_EQ(material->lightState, CMaterial().lightState);
}

TEST_F(ParticleSystem, NamesWithoutADrawableDescriptionGiveInvalidHandles)
{
    TempFolder folder;
    // The first two entries name files that do not exist, the third names no file, and the last is
    // not a ParticleEffect element and must be skipped.
    const std::string list = folder.Write(
        "list.xml", "<List><ParticleEffect name=\"Gone\" filename=\"" + folder.Path() +
                        "gone.txt\"/><ParticleEffect name=\"GoneXml\" filename=\"" + folder.Path() +
                        "gone.xml\"/><ParticleEffect name=\"NoFile\"/><Other name=\"Other\" filename=\"x\"/></List>");
    LogCapture log;
    ASSERT_TRUE(CParticleEffectsLoader::Load(*effects, list.c_str()));
    // Loading replaces the earlier list and does not add to it, so the shipped names are gone.
    EXPECT_EQ(effects->GetDescription(SPARKLE), nullptr);
    // An entry without a file still gets a description. It has no material, and starts under its
    // name are refused.
    EXPECT_NE(effects->GetDescription(CStringId("NoFile")), nullptr);
    EXPECT_EQ(effects->GetDescription(CStringId("Other")), nullptr);
    for (const char* name : {"Gone", "GoneXml", "NoFile"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(effects->GetMaterial(CStringId(name)), nullptr);
        // Taken after the material lookup, so that only messages from the starts are counted.
        const size_t before = log.Messages().size();
        for (int i = 0; i < 3; ++i)
        {
            CParticleEffectHandle handle = Start(CStringId(name));
            EXPECT_FALSE(handle.IsValid());
        }
        // Refused starts are reported once per name.
        EXPECT_EQ(log.Messages().size(), before + 1);
    }
    EXPECT_FALSE(Start(SPARKLE).IsValid());
    // These starts are refused before an object is made, unlike those refused by a full system.
    EXPECT_EQ(effects->GetEffects().GetSize(), 0);
}

TEST_F(ParticleSystem, AListWithoutARootFailsAndLeavesTheRegistryEmpty)
{
    TempFolder folder;
    const std::string list = folder.Write("list.xml", "not xml at all");
    LogCapture log;
    EXPECT_FALSE(CParticleEffectsLoader::Load(*effects, list.c_str()));
    // The list loaded in SetUp is dropped even though the new one could not be read.
    EXPECT_EQ(effects->GetDescription(SPARKLE), nullptr);
    EXPECT_TRUE(log.Contains(list.c_str()));
}

TEST_F(ParticleSystem, TextureCellsAreInsetByHalfATexel)
{
    CParticleEffectHandle handle = Start(STARS);
    CParticleEffect* effect = handle.GetEffect();
    ASSERT_NE(effect, nullptr);
    // 128 x 64 pixels.
    EXPECT_FLOAT_EQ(effect->GetHalfTexel().x, 0.5f / 128.0f);
    EXPECT_FLOAT_EQ(effect->GetHalfTexel().y, 0.5f / 64.0f);
    Frames(1);
    // Cell 5 of a 4 x 2 grid: column 1 of row 1.
    SParticle& particle = effect->GetParticles()[0];
    effect->GetEmitter().SetTextureCell(particle, 5);
    // No update follows the change of cell, so the mesh has to be rebuilt by hand before its
    // coordinates are read.
    effect->UpdateMesh(effect->GetMesh()->GetData().Get());
    const float* uvs = effect->GetMesh()->GetData()->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    const float h = 0.5f / 128.0f;
    const float v = 0.5f / 64.0f;
    // Column 5 % 4 = 1 spans u from 0.25 to 0.5, and row 5 / 4 = 1 spans v from 0.5 to 1. Each
    // edge moves inwards by half a texel, so that filtering does not pick up the neighbouring
    // cell. The left edge comes first, lower v before higher, then the right edge.
    const float expected[8] = {0.25f + h, 0.5f + v, 0.25f + h, 1.0f - v, 0.5f - h, 0.5f + v, 0.5f - h, 1.0f - v};
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(uvs[i], expected[i]) << i;
}
