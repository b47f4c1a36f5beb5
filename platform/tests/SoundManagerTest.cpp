/*
 * Drives the sound manager directly and through CSounds, which refers to sounds by id where the
 * manager uses handles. The fixture loads two effects and then two music tracks, and the tests
 * rely on the handle numbers that this order gives. The restart interval of an effect follows the
 * test clock, while playback runs in real time, so a test that waits for music to end or repeat
 * keeps calling Update until it does. Two tests without the fixture cover a manager that has no
 * output and one created by the host system.
 */
#include "core/sound/CSounds.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"
#include "coretest/TestClock.h"
#include "coretest/TestData.h"
#include "platform/CIosSystem.h"
#include "platform/CSoundManager.h"
#include "platform/CSoundManagerFactory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
const CStringId BEEP("Beep");
const CStringId DRONE("Drone");
const CStringId TUNE("Tune");
const CStringId JINGLE("Jingle");

std::string Fixture(const char* name) { return TestDataPath(name); }

// Lowest byte first, as a RIFF file stores its numbers: 8000 in four bytes is 40 1f 00 00.
std::string LittleEndian(uint32_t value, int bytes)
{
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>((value >> (8 * i)) & 0xff);
    return text;
}

// A minute of silence, 8-bit mono. The output plays in real time: an effect checked right after
// it starts is still playing however long a busy machine pauses this thread.
std::string MinuteLongEffect(const TempFolder& folder)
{
    const uint32_t rate = 8000;
    // One byte a sample, so 480000 is both the number of samples and the size of the data in
    // bytes.
    const uint32_t samples = rate * 60;
    // The RIFF size counts what follows its own field: 36 bytes of headers plus the samples.
    // Unsigned 8-bit samples rest at 0x80, so a run of that value is silent, where zeros would not
    // be the middle level.
    return folder.Write("minute.wav", "RIFF" + LittleEndian(36 + samples, 4) + "WAVEfmt " + LittleEndian(16, 4) +
                                          LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(rate, 4) +
                                          LittleEndian(rate, 4) + LittleEndian(1, 2) + LittleEndian(8, 2) + "data" +
                                          LittleEndian(samples, 4) + std::string(samples, '\x80'));
}

// Runs frames of about 10 ms until done answers true or the time is up; false on timeout. The
// output plays in real time, slower than that on a busy machine: only a wait that would never end
// reaches the bound.
template <typename F>
bool RunFramesUntil(CSoundManager& manager, F done, int maxMs = 60000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end)
    {
        // Update runs before done is asked, so the answer reflects the frame just processed, and
        // at least one frame runs before a true answer.
        manager.Update();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class SoundManager : public ::testing::Test
{
protected:
    // Runs once, before the first test of the suite creates a manager. The final 0 keeps a value
    // that the environment already has.
    static void SetUpTestSuite()
    {
        // Never a real device, also when run by hand.
        setenv("ALSOFT_DRIVERS", "null", 0);
    }

    void SetUp() override
    {
        manager = std::make_unique<CSoundManager>();
        // A fatal failure in SetUp makes the framework skip the test body, so no fixture test goes
        // on with a manager that has no output.
        ASSERT_TRUE(manager->HasOutput());
        // The 100 is the number of milliseconds after which an effect that is still playing may
        // start once more.
        sounds = std::make_unique<CSounds>(manager.get(), 100);
        longEffect = MinuteLongEffect(folder);
        // Two ids share one file but still take two handles.
        sounds->AddSound(BEEP, longEffect.c_str());
        sounds->AddSound(DRONE, longEffect.c_str());
        sounds->AddMusic(TUNE, Fixture("sound/long.mp3").c_str());
        sounds->AddMusic(JINGLE, Fixture("sound/short.mp3").c_str());
        // Effects are loaded before music, so they take handles 0 and 1, Tune gets 2 and Jingle 3.
        // Tests use 2 and 3 as plain numbers, so a change of this order breaks them.
        sounds->LoadSounds();
        CVector<CStringId> music;
        music.PushBack(TUNE);
        music.PushBack(JINGLE);
        sounds->LoadMusic(music, false);
    }
    void TearDown() override
    {
        // CSounds was given a raw pointer to the manager, so it has to go first.
        sounds.reset();
        manager.reset();
    }

    // Time for the restart interval; tests move it on with AdvanceMs instead of sleeping.
    TestClock clock;
    TempFolder folder;
    std::string longEffect;
    std::unique_ptr<CSoundManager> manager;
    std::unique_ptr<CSounds> sounds;
};
} // namespace

TEST_F(SoundManager, HandlesComeFromOneCounterForBothKinds)
{
    // Effects first (0, 1), then music (2, 3); an unknown kind issues none.
    EXPECT_EQ(manager->LoadSound(Fixture("sound/short.wav").c_str(), ISoundManager::SOUND_TYPE_PCM), 4);
    EXPECT_EQ(manager->LoadSound(Fixture("sound/short.wav").c_str(), static_cast<ISoundManager::ESoundType>(3)), -1);
    // 5 and not 6: the refused load above used up no number.
    EXPECT_EQ(manager->LoadSound(Fixture("sound/short.mp3").c_str(), ISoundManager::SOUND_TYPE_MP3), 5);
}

TEST_F(SoundManager, APlayingEffectRestartsOnlyAfterTheInterval)
{
    struct SCase
    {
        const char* what;
        int playCount;
        int waitMs;
        // Sources in use after the second PlaySound: 1 when it was ignored, 2 when it started
        // another instance.
        int sourcesPlaying;
    };
    // The limit is inclusive: 50 ms is too early, exactly 100 ms is enough. A play count of 0
    // loops, and then even 500 ms does not allow a second instance.
    const SCase cases[] = {
        {"again within 100 ms", 1, 50, 1},
        {"again after 100 ms, beside the first", 1, 100, 2},
        {"looping, never again while it plays", 0, 500, 1},
    };
    for (const SCase& c : cases)
    {
        sounds->PlaySound(BEEP, c.playCount);
        clock.AdvanceMs(c.waitMs);
        sounds->PlaySound(BEEP, c.playCount);
        EXPECT_EQ(manager->GetNumPlayingSources(), c.sourcesPlaying) << c.what;
        EXPECT_TRUE(sounds->IsPlayingSound(BEEP)) << c.what;
        // Stop reaches every instance.
        sounds->StopSound(BEEP);
        EXPECT_EQ(manager->GetNumPlayingSources(), 0) << c.what;
        EXPECT_FALSE(sounds->IsPlayingSound(BEEP)) << c.what;
        // Goes well past the interval, so this case's plays cannot hold back the first play of the
        // next one.
        clock.AdvanceMs(1000);
    }
}

TEST_F(SoundManager, TheThirtyThirdEffectIsDroppedAndFreedSourcesAreReusedFromTheTop)
{
    // One handle for each source and one to spare, so that every source has an owner of its own to
    // ask about.
    std::vector<int> handles;
    for (int i = 0; i < CSoundManager::NUM_SOURCES + 1; ++i)
        handles.push_back(manager->LoadSound(longEffect.c_str(), ISoundManager::SOUND_TYPE_PCM));
    for (int i = 0; i < CSoundManager::NUM_SOURCES; ++i)
        manager->PlaySound(handles[static_cast<size_t>(i)], 1);
    // The last free source is taken each time.
    EXPECT_EQ(manager->GetSourceIndex(handles[0]), CSoundManager::NUM_SOURCES - 1);
    // Sources are handed out from 31 down to 0, so handles[i] sits on source 31 - i. The stops
    // below use this: source 5 belongs to handles[26] and source 20 to handles[11].
    EXPECT_EQ(manager->GetSourceIndex(handles[31]), 0);
    EXPECT_EQ(manager->GetNumPlayingSources(), CSoundManager::NUM_SOURCES);

    const int last = handles[CSoundManager::NUM_SOURCES];
    manager->PlaySound(last, 1);
    // With no source free the play is dropped, not queued. The handle stays usable and plays
    // further down, once a source is free.
    EXPECT_EQ(manager->GetSourceIndex(last), -1);
    EXPECT_EQ(manager->GetState(last), ISoundManager::STATE_STOPPED);

    // Free sources 5 and 20: the next effect takes 20, and its old owner no longer plays.
    manager->StopSound(handles[CSoundManager::NUM_SOURCES - 1 - 5]);
    manager->StopSound(handles[CSoundManager::NUM_SOURCES - 1 - 20]);
    manager->PlaySound(last, 1);
    EXPECT_EQ(manager->GetSourceIndex(last), 20);
    EXPECT_EQ(manager->GetState(last), ISoundManager::STATE_PLAYING);
    // The former owner must lose its index, or it would name a source that now plays another
    // effect.
    EXPECT_EQ(manager->GetSourceIndex(handles[CSoundManager::NUM_SOURCES - 1 - 20]), -1);
}

TEST_F(SoundManager, SwitchesSilenceNewEffectsAndStopMusicAtOnce)
{
    sounds->PlaySound(DRONE, 0);
    sounds->EnableSound(false);
    sounds->PlaySound(BEEP, 1);
    // Switching effects off holds back new ones only; the looping drone that started earlier goes
    // on.
    EXPECT_TRUE(sounds->IsPlayingSound(DRONE));
    EXPECT_FALSE(sounds->IsPlayingSound(BEEP));

    sounds->PlayMusic(TUNE, false, true, 0);
    // Handle of Tune, the first music loaded after the two effects.
    const int tune = 2;
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_PLAYING);
    sounds->EnableMusic(false);
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_STOPPED);
    sounds->PlayMusic(TUNE, false, true, 0);
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_STOPPED);
    // Switching music on again is enough to start the current track; no further PlayMusic is
    // needed.
    sounds->EnableMusic(true);
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_PLAYING);

    // Id 0 stops every music and leaves none current.
    sounds->PlayMusic(CStringId(), false, true, 0);
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_STOPPED);
    EXPECT_TRUE(sounds->GetCurrentMusic().IsNull());
}

TEST_F(SoundManager, MusicPlaysItsCountOfTimesOrEndlesslyBelowOne)
{
    const int jingle = 3;
    struct SCase
    {
        int playCount;
        // The exact number of passes for a track that ends; for an endless one, the number to wait
        // for first.
        int passes;
        bool endsByItself;
    };
    const SCase cases[] = {{1, 1, true}, {2, 2, true}, {0, 3, false}, {-1, 3, false}};
    for (const SCase& c : cases)
    {
        // Passes are compared as a difference, so those counted in earlier cases do not matter.
        const int before = manager->GetMusicPasses(jingle);
        manager->PlaySound(jingle, c.playCount);
        EXPECT_EQ(manager->GetState(jingle), ISoundManager::STATE_PLAYING) << c.playCount;
        if (c.endsByItself)
        {
            // The pass count is read only after the track has stopped, when it can no longer grow.
            EXPECT_TRUE(RunFramesUntil(*manager, [&] { return manager->GetState(jingle) == 0; })) << c.playCount;
            EXPECT_EQ(manager->GetMusicPasses(jingle) - before, c.passes) << c.playCount;
        }
        else
        {
            EXPECT_TRUE(RunFramesUntil(*manager, [&] { return manager->GetMusicPasses(jingle) - before >= c.passes; }))
                << c.playCount;
            // Still sounding after more passes: a pass is only decoded once a played buffer is free.
            EXPECT_TRUE(
                RunFramesUntil(*manager, [&] { return manager->GetMusicPasses(jingle) - before >= c.passes + 3; }))
                << c.playCount;
            EXPECT_EQ(manager->GetState(jingle), ISoundManager::STATE_PLAYING) << c.playCount;
            // An endless track has to be stopped here, or it would still be playing when the next
            // case starts it.
            manager->StopSound(jingle);
        }
    }
}

TEST_F(SoundManager, SuspendStopsEverythingAndResumeRestartsTheMusicFromItsStart)
{
    const int tune = 2;
    const int jingle = 3;
    sounds->PlayMusic(TUNE, false, true, 0);
    // The number of starts tells a restart from music that merely went on: 1 here, 2 after the
    // first Resume.
    EXPECT_EQ(manager->GetMusicStarts(tune), 1);
    manager->Suspend();
    EXPECT_TRUE(manager->IsSuspended());
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_STOPPED);
    // Nothing starts while suspended, and the frame updates stay quiet.
    manager->PlaySound(jingle, 1);
    sounds->PlaySound(BEEP, 1);
    manager->Update();
    EXPECT_EQ(manager->GetMusicStarts(jingle), 0);
    EXPECT_FALSE(sounds->IsPlayingSound(BEEP));

    manager->Resume();
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_PLAYING);
    EXPECT_EQ(manager->GetMusicStarts(tune), 2);
    // A play asked for during the suspension is lost, not made up for on Resume.
    EXPECT_EQ(manager->GetState(jingle), ISoundManager::STATE_STOPPED);
    // A stopped music is not marked: a second suspension leaves it stopped.
    sounds->PlayMusic(CStringId(), false, true, 0);
    manager->Suspend();
    manager->Resume();
    EXPECT_EQ(manager->GetState(tune), ISoundManager::STATE_STOPPED);
    sounds->PlaySound(BEEP, 1);
    EXPECT_TRUE(sounds->IsPlayingSound(BEEP));
}

TEST_F(SoundManager, ReleasedHandlesFreeTheirSources)
{
    sounds->PlaySound(BEEP, 0);
    // The effect loops and would not end by itself, so the fall to 0 below comes from the release.
    EXPECT_EQ(manager->GetNumPlayingSources(), 1);
    sounds->ReleaseSounds();
    EXPECT_EQ(manager->GetNumPlayingSources(), 0);
    sounds->PlayMusic(TUNE, false, true, 0);
    sounds->ReleaseMusic();
    // A released handle still gets an answer: it reads as stopped.
    EXPECT_EQ(manager->GetState(2), ISoundManager::STATE_STOPPED);
    // Unknown handles are answered, never followed.
    manager->PlaySound(2, 1);
    manager->StopSound(77);
    // -1 is what LoadSound returns for an unknown kind, so a caller may pass it on unchecked.
    manager->ReleaseSound(-1);
    EXPECT_EQ(manager->GetState(77), ISoundManager::STATE_STOPPED);
}

TEST(SoundManagerWithoutDevice, IssuesHandlesAndAnswersEveryCallSilently)
{
    // Created before the manager, so that errors logged while it fails to open its output are
    // counted as well.
    LogCapture log;
    CSoundManager manager("no such output device");
    EXPECT_FALSE(manager.HasOutput());
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetNumPlayingSources(), 0);

    CSounds sounds(&manager, 100);
    sounds.AddSound(BEEP, Fixture("sound/long.wav").c_str());
    sounds.AddMusic(TUNE, Fixture("sound/long.mp3").c_str());
    sounds.LoadSounds();
    CVector<CStringId> music;
    music.PushBack(TUNE);
    sounds.LoadMusic(music, false);
    // Handles are counted without an output too: the effect took 0, the music 1, so the next is 2.
    EXPECT_EQ(manager.LoadSound(Fixture("sound/short.wav").c_str(), ISoundManager::SOUND_TYPE_PCM), 2);

    sounds.PlaySound(BEEP, 0);
    sounds.PlayMusic(TUNE, false, true, 0);
    manager.Update();
    EXPECT_FALSE(sounds.IsPlayingSound(BEEP));
    EXPECT_EQ(manager.GetState(0), ISoundManager::STATE_STOPPED);
    EXPECT_EQ(manager.GetState(1), ISoundManager::STATE_STOPPED);
    manager.Suspend();
    manager.Resume();
    sounds.EnableMusic(false);
    sounds.EnableMusic(true);
    sounds.StopSound(BEEP);
    sounds.ReleaseSounds();
    sounds.ReleaseMusic();
    // A missing output is a normal state: nothing from construction to release may log an error.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST(SoundManagerHost, TheHostMakesAndReleasesTheManager)
{
    // This test has no fixture and may run alone, so it chooses the driver itself before the
    // manager is created.
    setenv("ALSOFT_DRIVERS", "null", 0);
    CIosSystem system(nullptr, "");
    ISoundManager* manager = system.CreateSoundManager(true, true, true);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->Init());
    EXPECT_TRUE(manager->IsMusicEnabled());
    // The system that created the manager also releases it. Null is accepted here and by the
    // factory.
    system.ReleaseSoundManager(manager);
    system.ReleaseSoundManager(nullptr);
    CSoundManagerFactory::Release(nullptr);
}
