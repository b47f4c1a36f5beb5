#include "genericswitcher/view/animation/EffectsPlayer.h"

#include "core/io/CMultiPathFileLocator.h"
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

using GenericSwitcher::EffectsPlayer;

namespace
{
// Effects made only of sounds, so that no particle system or GL is needed: a looping sound keeps
// its effect running until it is killed.
struct EffectsPlayerFixture : ::testing::Test
{
    EffectsPlayerFixture() : sounds(&manager, 100), effects(CStringId("High"), nullptr, nullptr, &sounds)
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        sounds.AddSound(CStringId("Hum"), "res/sound/hum.wav");
        sounds.AddSound(CStringId("Chime"), "res/sound/chime.wav");
        sounds.LoadSounds();
        const std::string path =
            folder.Write("effects.xml", "<Effects>"
                                        "<Effect name=\"Loop\"><SoundEffects>"
                                        "<Sound name=\"Hum\" loop=\"true\"/></SoundEffects></Effect>"
                                        "<Effect name=\"Once\"><SoundEffects>"
                                        "<Sound name=\"Chime\"/></SoundEffects></Effect>"
                                        "</Effects>");
        EXPECT_TRUE(CEffectsLoader::Load(effects, path.c_str()));
    }
    ~EffectsPlayerFixture() override { CFileFolders::SetBundleDirectory(nullptr); }

    TempFolder folder;
    CSilentSoundManager manager;
    CSounds sounds;
    CEffects effects;
};
} // namespace

TEST_F(EffectsPlayerFixture, ARunningEffectKeepsItsNumberUntilKilledAndNothingElseGetsOne)
{
    EffectsPlayer player(&effects);
    const int loop = player.CreateEffect(CStringId("Loop"), Math::CVector2f(1.0f, 2.0f), -1, nullptr, 0.0f);
    EXPECT_GT(loop, 0);
    EXPECT_TRUE(player.IsEffectRunning(loop));

    // Unknown names and effects that end at once report no effect, so callers end their wait.
    EXPECT_EQ(player.CreateEffect(CStringId("Unknown"), Math::CVector2f(), -1, nullptr, 0.0f), 0);
    EXPECT_EQ(player.CreateEffect(CStringId("Once"), Math::CVector2f(), -1, nullptr, 0.0f), 0);

    player.KillEffect(loop);
    EXPECT_FALSE(player.IsEffectRunning(loop));
    EXPECT_FALSE(sounds.IsPlayingSound(CStringId("Hum")));
    EXPECT_EQ(player.GetNumHeldEffects(), 0);
    player.KillEffect(loop);
}

TEST(EffectsPlayer, WithoutEffectsNothingStarts)
{
    EffectsPlayer player(nullptr);
    EXPECT_EQ(player.CreateEffect(CStringId("Loop"), Math::CVector2f(), -1, nullptr, 0.0f), 0);
    EXPECT_FALSE(player.IsEffectRunning(1));
}

namespace
{
// The shipped particles without GL: "Glow" follows the sparkle, which emits for 0.6 s and whose
// particles live on a while after.
struct EffectsPlayerParticles : ::testing::Test
{
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
        ASSERT_TRUE(CParticleEffectsLoader::Load(particles, "res/particles/particles.xml"));
        CEffects::CEffectDefinition glow;
        CEffects::CEffectDefinition::SParticleEffectDefinition sparkle;
        sparkle.name = CStringId("Sparkle");
        sparkle.follow = true;
        glow.particleEffects.PushBack(sparkle);
        effects.GetDefinitions().Set(CStringId("Glow"), glow);
    }
    void TearDown() override
    {
        delete system;
        CFileFolders::SetBundleDirectory(nullptr);
    }
    // Particle effects the system still holds.
    int Held() const
    {
        int count = 0;
        for (int i = 0; i < system->GetNumSlots(); ++i)
            count += system->GetSlot(i).effect != nullptr ? 1 : 0;
        return count;
    }

    CMultiPathFileLocator locator;
    CSceneObject parent{nullptr, -1, 0};
    // The system goes before the descriptions its effects point into.
    CParticleSystem* system = new CParticleSystem(64);
    CParticleEffects particles{nullptr, system, &locator};
    CEffects effects{CStringId("High"), nullptr, &particles, nullptr};
};
} // namespace

TEST_F(EffectsPlayerParticles, AnEffectRunsUntilItsLastParticleIsGoneNotOnlyWhileItEmits)
{
    EffectsPlayer player(&effects);
    const int glow = player.CreateEffect(CStringId("Glow"), Math::CVector2f(), -1, &parent, 0.0f);
    ASSERT_GT(glow, 0);
    CTimer timer;
    int frame = 0;
    int endedAt = -1;
    for (; frame < 600 && Held() > 0; ++frame)
    {
        if (endedAt < 0 && !player.IsEffectRunning(glow))
            endedAt = frame;
        timer.Advance(1.0f / 60.0f);
        system->Update(timer, nullptr);
    }
    // The particles outlive the 0.6 s of emission; the effect ends with the last of them.
    EXPECT_GT(frame, 40);
    EXPECT_LT(frame, 600);
    EXPECT_EQ(endedAt, -1) << "reported ended at frame " << endedAt << ", its particles gone at frame " << frame;
    EXPECT_FALSE(player.IsEffectRunning(glow));
    EXPECT_EQ(player.GetNumHeldEffects(), 0);
}
