/*
 * Runs named effects on the shipped particle and effect descriptions and checks what starts, what
 * a handle follows and when it stops being alive. The fixture wires a particle system, the
 * particle descriptions and the sounds into a CEffects; Start then creates an effect, Frames moves
 * the particle system on in time, and Running counts the effects in its slots. Tests that need
 * special descriptions load their own XML, which replaces the shipped definitions.
 */
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/platform/CTimer.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "coretest/LogCapture.h"
#include "coretest/SceneDrawing.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
const CStringId HIGH("High");
const CStringId LOW("Low");
const CStringId CHIME("Chime");
const CStringId HUM("Hum");

// The shipped particles and effects, with sounds on the silent manager.
class Effects : public SceneDrawing
{
protected:
    void SetUp() override
    {
        SceneDrawing::SetUp();
        // A fixed seed makes rand give the same numbers in each run.
        std::srand(5);
        // Has to come before the loads, whose "res/..." paths are resolved against it.
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        system = new CParticleSystem(256);
        particles = new CParticleEffects(textures, system, &locator);
        ASSERT_TRUE(CParticleEffectsLoader::Load(*particles, "res/particles/particles.xml"));
        sounds = new CSounds(&manager, 100);
        // The order of adding matters: the tests ask the manager for start counts by number, 0 for
        // the chime and 1 for the hum.
        sounds->AddSound(CHIME, "res/sound/chime.wav");
        sounds->AddSound(HUM, "res/sound/hum.wav");
        sounds->LoadSounds();
        // Made last, since it takes the particles and the sounds. defaultParent becomes the parent
        // of effects started without one.
        effects = new CEffects(HIGH, &defaultParent, particles, sounds);
        ASSERT_TRUE(CEffectsLoader::Load(*effects, "res/effects.xml"));
    }

    void TearDown() override
    {
        // effects uses the particles and the sounds, so it goes first. The system's slots point at
        // effects listed by particles, so the system goes before them. gtest calls TearDown even
        // when an ASSERT in SetUp has failed, and deleting members that are still null does
        // nothing.
        delete effects;
        delete sounds;
        delete system;
        delete particles;
        // The directory is a static setting and would stay in force for later tests.
        CFileFolders::SetBundleDirectory(nullptr);
        SceneDrawing::TearDown();
    }

    CEffectHandle Start(const char* name, CSceneObject* parent = nullptr)
    {
        return effects->CreateEffect(CStringId(name), Math::CVector2f(10.0f, 20.0f), -1, parent, 0.0f, true);
    }

    // Loading empties the registry first, so afterwards only the effects in xml are defined. A
    // failed assertion here returns from this helper only, and the test goes on.
    void LoadText(const std::string& xml)
    {
        const std::string path = folder.Write("effects.xml", xml);
        ASSERT_TRUE(CEffectsLoader::Load(*effects, path.c_str()));
    }

    // One step is 1/60 s, so 66 steps are 1.1 s.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            timer.Advance(1.0f / 60.0f);
            system->Update(timer, nullptr);
        }
    }

    // Running effects of a description, told by its material (reused objects keep the name
    // they were first given).
    int Running(const char* name)
    {
        const CMaterial* material = particles->GetMaterial(CStringId(name));
        int count = 0;
        for (int i = 0; i < system->GetNumSlots(); ++i)
        {
            // A slot can be empty, so the null check comes before the material is read.
            const CParticleEffect* effect = system->GetSlot(i).effect;
            count += effect != nullptr && effect->GetSceneObject()->GetMaterial(0) == material ? 1 : 0;
        }
        return count;
    }

    TempFolder folder;
    CSceneObject defaultParent{nullptr, -1, 0};
    CSilentSoundManager manager;
    CParticleSystem* system = nullptr;
    CParticleEffects* particles = nullptr;
    CSounds* sounds = nullptr;
    CEffects* effects = nullptr;
    CTimer timer;
};
} // namespace

TEST_F(Effects, TheQualityChoosesWhichParticleEntriesStart)
{
    struct SCase
    {
        CStringId quality;
        int sparkle;
        int stars;
        int puff;
    };
    // Sparkle starts in all three qualities, Stars only in High and Puff only in Low; Medium
    // matches neither, which leaves Sparkle alone. Puff is not followed, so the handle doesn't
    // count it.
    const SCase cases[] = {{HIGH, 1, 1, 0}, {LOW, 1, 0, 1}, {CStringId("Medium"), 1, 0, 0}};
    for (const SCase& c : cases)
    {
        // Empties the slots, so Running counts this case alone. The sound counts are not reset: &c
        // - cases is the row's index, so the expected number of chimes is 1, 2 and then 3.
        system->ClearEffects();
        effects->SetQuality(c.quality);
        CEffectHandle handle = Start("Celebrate");
        EXPECT_EQ(Running("Sparkle"), c.sparkle);
        EXPECT_EQ(Running("Stars"), c.stars);
        EXPECT_EQ(Running("Puff"), c.puff);
        // Only followed entries are tracked.
        EXPECT_EQ(handle.GetFollowParticleEffects().GetSize(), c.sparkle + c.stars);
        // The sound plays whatever the quality.
        EXPECT_EQ(manager.GetStartCount(0), &c - cases + 1);
        EXPECT_TRUE(handle.IsAlive());
    }
    // A freed effect is detached from its parent, while a running one hangs on the default parent
    // because Start was given none.
    for (CParticleEffect* effect : particles->GetEffects())
        EXPECT_EQ(effect->GetSceneObject()->GetParent(), effect->IsFree() ? nullptr : &defaultParent);
}

TEST_F(Effects, FollowedEffectsEndTheirLifeWithEmissionAndLoopingSoundsWithTheirStop)
{
    CEffectHandle once = Start("Celebrate");
    CEffectHandle loop = Start("Shimmer");
    ASSERT_TRUE(sounds->IsPlayingSound(HUM));
    EXPECT_EQ(loop.GetLoopingSounds().GetSize(), 1);
    // Sparkle emits for 0.6 s, Stars for 1 s; particles live on for a while after.
    Frames(66);
    // After 1.1 s the emission is over, so the first followed effect is no longer alive, yet its
    // handle stays valid while its particles finish.
    EXPECT_FALSE(once.GetFollowParticleEffects()[0].IsAlive());
    EXPECT_TRUE(once.GetFollowParticleEffects()[0].IsValid());
    Frames(40);
    EXPECT_FALSE(once.IsAlive());
    // The looping sound keeps its handle alive after its particles.
    EXPECT_TRUE(loop.IsAlive());
    // Copies of a handle refer to the same running sounds: stopping the copy ends loop as well.
    CEffectHandle copy = loop;
    copy.Stop();
    EXPECT_FALSE(sounds->IsPlayingSound(HUM));
    EXPECT_FALSE(loop.IsAlive());
}

TEST_F(Effects, AHandleWithoutFollowedEffectsOrLoopingSoundsIsNeverAlive)
{
    // Sparkle has no follow attribute and Chime no loop, so the handle has nothing to track even
    // while Sparkle runs.
    LoadText("<Effects><Effect name=\"Quiet\"><ParticleEffects><ParticleEffect name=\"Sparkle\"/>"
             "</ParticleEffects><SoundEffects><Sound name=\"Chime\"/></SoundEffects></Effect></Effects>");
    CEffectHandle handle = Start("Quiet");
    EXPECT_EQ(Running("Sparkle"), 1);
    EXPECT_FALSE(handle.IsAlive());
    // Unknown effects give an empty handle whose operations do nothing.
    CEffectHandle none = Start("Nothing");
    EXPECT_FALSE(none.IsAlive());
    none.Stop();
    none.Kill();
    none.SetPaused(true);
    EXPECT_EQ(none.GetFollowParticleEffects().GetSize(), 0);
}

TEST_F(Effects, PausingStopsLoopingSoundsAndEmissionAndResumingStartsThemAgain)
{
    CEffectHandle handle = Start("Shimmer");
    Frames(2);
    handle.SetPaused(true);
    EXPECT_FALSE(sounds->IsPlayingSound(HUM));
    CParticleEffect* sparkle = handle.GetFollowParticleEffects()[0].GetEffect();
    ASSERT_NE(sparkle, nullptr);
    EXPECT_TRUE(sparkle->IsPaused());
    handle.SetPaused(false);
    EXPECT_TRUE(sounds->IsPlayingSound(HUM));
    EXPECT_FALSE(sparkle->IsPaused());
    // Resuming starts the hum anew, so it counts as a second start.
    EXPECT_EQ(manager.GetStartCount(1), 2);

    handle.Kill();
    EXPECT_FALSE(sounds->IsPlayingSound(HUM));
    EXPECT_TRUE(sparkle->IsFree());
    // The killed effect waits in its slot until the next update.
    Frames(1);
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(Effects, TheFileIsReadAsWrittenAndALaterEffectReplacesAnEarlierOne)
{
    LoadText("<Effects>"
             "<Effect name=\"Twice\"><ParticleEffects><ParticleEffect name=\"Puff\" follow=\"true\"/>"
             "</ParticleEffects></Effect>"
             "<Effect name=\"Twice\"><ParticleEffects><ParticleEffect name=\"Stars\" quality=\"\" follow=\"true\"/>"
             "<Other name=\"Puff\"/></ParticleEffects>"
             "<SoundEffects><Whatever name=\"Hum\" loop=\"true\"/><Sound name=\"Chime\" loop=\"yes\"/></SoundEffects>"
             "</Effect>"
             "<Ignored name=\"Ignored\"/>"
             "</Effects>");
    // One definition is left: the second Twice replaced the first, Ignored was skipped and the
    // shipped effects are gone.
    EXPECT_EQ(effects->GetDefinitions().GetSize(), 1);
    const CEffects::CEffectDefinition* twice = effects->GetDefinition(CStringId("Twice"));
    ASSERT_NE(twice, nullptr);
    ASSERT_EQ(twice->particleEffects.GetSize(), 1);
    EXPECT_EQ(twice->particleEffects[0].name, CStringId("Stars"));
    EXPECT_TRUE(twice->particleEffects[0].quality.IsNull());
    // Every child of the sound list is a sound; a loop that is not "true" or "false" is false.
    ASSERT_EQ(twice->soundEffects.GetSize(), 2);
    EXPECT_TRUE(twice->soundEffects[0].loop);
    EXPECT_FALSE(twice->soundEffects[1].loop);
    CEffectHandle handle = Start("Twice");
    EXPECT_EQ(Running("Stars"), 1);
    EXPECT_EQ(Running("Puff"), 0);
}

TEST_F(Effects, TheShippedFileDefinesEveryEffectTheLevelScreenStarts)
{
    // Each starts at least one particle effect of the shipped descriptions in this quality.
    for (const char* name : {"hero_mode", "hero_mode_sparkle", "flash_effect", "match_5_removal_effect",
                             "super_fruit_effect", "moves_left_hint_effect", "level_info_dialog_star_achieved_effect",
                             "end_level_dialog_star_effect", "end_level_dialog_star_glitter_effect"})
    {
        const CEffects::CEffectDefinition* definition = effects->GetDefinition(CStringId(name));
        ASSERT_NE(definition, nullptr) << name;
        int started = 0;
        for (const auto& entry : definition->particleEffects)
        {
            // An entry counts when its quality is unset or the current one and its particle
            // description exists.
            const bool inQuality = entry.quality.IsNull() || entry.quality == effects->GetQuality();
            started += inQuality && particles->GetMaterial(entry.name) != nullptr ? 1 : 0;
        }
        EXPECT_GT(started, 0) << name;
    }
}

TEST_F(Effects, ARootOfAnotherNameFailsAndEmptiesTheRegistry)
{
    for (const char* xml : {"<effects><Effect name=\"Shimmer\"/></effects>", "", "<Effects"})
    {
        SCOPED_TRACE(xml);
        // Fills the registry again, as the previous round emptied it; otherwise the check for 0
        // definitions would prove nothing.
        ASSERT_TRUE(CEffectsLoader::Load(*effects, (std::string(GRELL_RES_DIR) + "/effects.xml").c_str()));
        const std::string path = folder.Write("bad.xml", xml);
        LogCapture log;
        EXPECT_FALSE(CEffectsLoader::Load(*effects, path.c_str()));
        EXPECT_EQ(effects->GetDefinitions().GetSize(), 0);
        EXPECT_TRUE(log.Contains(path.c_str()));
        EXPECT_FALSE(Start("Shimmer").IsAlive());
    }
}

TEST_F(Effects, EntriesPastWhatAHandleHoldsAreNotStartedAndReportedOnce)
{
    // Ten followed particle entries and ten looping sounds go past the limit of 8 each. Puff and
    // Chime come after them and need no room, so a full handle must not end the walk through the
    // list.
    std::string xml = "<Effects><Effect name=\"Crowd\"><ParticleEffects>";
    for (int i = 0; i < 10; ++i)
        xml += "<ParticleEffect name=\"Stars\" follow=\"true\"/>";
    xml += "<ParticleEffect name=\"Puff\"/></ParticleEffects><SoundEffects>";
    for (int i = 0; i < 10; ++i)
        xml += "<Sound name=\"Hum\" loop=\"true\"/>";
    xml += "<Sound name=\"Chime\"/></SoundEffects></Effect></Effects>";
    LoadText(xml);
    LogCapture log;
    for (int round = 0; round < 2; ++round)
    {
        system->ClearEffects();
        CEffectHandle handle = Start("Crowd");
        EXPECT_EQ(handle.GetFollowParticleEffects().GetSize(), 8);
        EXPECT_EQ(handle.GetLoopingSounds().GetSize(), 8);
        EXPECT_EQ(Running("Stars"), 8);
        // Entries that need no room in the handle still start.
        EXPECT_EQ(Running("Puff"), 1);
        EXPECT_EQ(manager.GetStartCount(0), round + 1);
    }
    // One message covers both kinds of overflow and both rounds.
    EXPECT_EQ(log.Messages().size(), 1u);
}
