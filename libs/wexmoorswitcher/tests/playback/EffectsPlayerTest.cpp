#include "genericswitcher/view/animation/EffectsPlayer.h"

#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/platform/CFileFolders.h"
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
