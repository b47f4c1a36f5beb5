#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
const CStringId CHIME("Chime");
const CStringId HUM("Hum");

// A device on which every start plays on for a while, as a real effect does.
class CLingeringSoundManager : public CSilentSoundManager
{
public:
    void PlaySound(int handle, int playCount) override
    {
        CSilentSoundManager::PlaySound(handle, playCount);
        if (handle >= 0)
            playing = true;
    }
    void StopSound(int handle) override
    {
        CSilentSoundManager::StopSound(handle);
        playing = false;
    }
    int GetState(int /*handle*/) override { return playing ? STATE_PLAYING : STATE_STOPPED; }

    bool playing = false;
};

class Sounds : public ::testing::Test
{
protected:
    Sounds() : sounds(&manager, 100)
    {
        sounds.AddSound(CHIME, "res/sound/chime.wav");
        sounds.AddSound(HUM, "res/sound/hum.wav");
        sounds.LoadSounds();
    }

    CSilentSoundManager manager;
    CSounds sounds;
};
} // namespace

TEST_F(Sounds, ALoopingPlayIsPlayingUntilStoppedAndASinglePlayEndsAtOnce)
{
    sounds.PlaySound(CHIME, 1);
    EXPECT_FALSE(sounds.IsPlayingSound(CHIME));
    sounds.PlaySound(HUM, 0);
    EXPECT_TRUE(sounds.IsPlayingSound(HUM));
    // A looping sound is never started again while it plays.
    sounds.PlaySound(HUM, 0);
    sounds.PlaySound(HUM, 1);
    EXPECT_EQ(manager.GetStartCount(1), 1);
    sounds.StopSound(HUM);
    EXPECT_FALSE(sounds.IsPlayingSound(HUM));
    sounds.PlaySound(HUM, 0);
    EXPECT_EQ(manager.GetStartCount(1), 2);

    // Suspended output plays nothing and reports nothing playing.
    manager.Suspend();
    EXPECT_FALSE(sounds.IsPlayingSound(HUM));
    manager.Resume();
    EXPECT_TRUE(sounds.IsPlayingSound(HUM));
}

TEST_F(Sounds, UnknownNamesAndTheSwitchSilenceNewPlays)
{
    const CStringId unknown("Unknown");
    sounds.PlaySound(unknown, 0);
    sounds.StopSound(unknown);
    EXPECT_FALSE(sounds.IsPlayingSound(unknown));

    sounds.PlaySound(HUM, 0);
    sounds.EnableSound(false);
    sounds.PlaySound(CHIME, 0);
    EXPECT_FALSE(sounds.IsPlayingSound(CHIME));
    // What already plays goes on.
    EXPECT_TRUE(sounds.IsPlayingSound(HUM));
    sounds.EnableSound(true);
    sounds.PlaySound(CHIME, 1);
    EXPECT_EQ(manager.GetStartCount(0), 1);
}

TEST_F(Sounds, LoadingAgainReleasesTheOldHandlesFirst)
{
    sounds.LoadSounds();
    EXPECT_EQ(manager.GetNumHandles(), 4);
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 0);
    EXPECT_EQ(manager.GetStartCount(2), 1);
    // A registry without a manager loads and plays nothing.
    CSounds none(nullptr, 100);
    none.AddSound(CHIME, "chime.wav");
    none.LoadSounds();
    none.PlaySound(CHIME, 1);
    EXPECT_FALSE(none.IsPlayingSound(CHIME));
}

TEST(SoundRestart, APlayingSoundStartsAgainOnlyAfterTheMinimumInterval)
{
    CLingeringSoundManager manager;
    CSounds sounds(&manager, 40);
    sounds.AddSound(CHIME, "chime.wav");
    sounds.LoadSounds();
    sounds.PlaySound(CHIME, 1);
    sounds.PlaySound(CHIME, 1);
    EXPECT_EQ(manager.GetStartCount(0), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    sounds.PlaySound(CHIME, 1);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    // Looping: never again while it plays, however long.
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    sounds.StopSound(CHIME);
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 3);
}
