/*
 * Drives the sound registry against silent managers that count how often each handle was started.
 * Sounds and music are registered under an id, loaded, then played by that id, while the start
 * counts are read by handle. Handles are numbered from 0 in the order of loading and a number is
 * not used again, so the literal handles in the checks follow from the loads before them. Changing
 * the order of registrations or loads means changing those numbers too.
 */
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "coretest/TestClock.h"

#include <gtest/gtest.h>

#include <initializer_list>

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
        // The base class still does the counting. A negative handle leaves the flag alone, so a
        // sound without a valid handle does not appear to be playing.
        CSilentSoundManager::PlaySound(handle, playCount);
        if (handle >= 0)
            playing = true;
    }
    void StopSound(int handle) override
    {
        CSilentSoundManager::StopSound(handle);
        playing = false;
    }
    // One flag answers for every handle, which is enough as long as a test plays a single sound on
    // this device.
    int GetState(int /*handle*/) override { return playing ? STATE_PLAYING : STATE_STOPPED; }

    bool playing = false;
};

class Sounds : public ::testing::Test
{
protected:
    // CHIME is loaded first and gets handle 0, HUM gets handle 1. The tests below rely on these
    // numbers.
    Sounds() : sounds(&manager, 100)
    {
        sounds.AddSound(CHIME, "res/sound/chime.wav");
        sounds.AddSound(HUM, "res/sound/hum.wav");
        sounds.LoadSounds();
    }

    // Declared before the registry, which is given its address, so that it is built first and
    // destroyed last.
    CSilentSoundManager manager;
    CSounds sounds;
};
} // namespace

TEST_F(Sounds, ALoopingPlayIsPlayingUntilStoppedAndASinglePlayEndsAtOnce)
{
    // A count of 1 plays once, and on the silent manager that is over at once. A count of 0 loops
    // until it is stopped.
    sounds.PlaySound(CHIME, 1);
    EXPECT_FALSE(sounds.IsPlayingSound(CHIME));
    sounds.PlaySound(HUM, 0);
    EXPECT_TRUE(sounds.IsPlayingSound(HUM));
    // A looping sound is never started again while it plays.
    sounds.PlaySound(HUM, 0);
    sounds.PlaySound(HUM, 1);
    // Three plays but one start: while HUM loops, a further loop and a single play are both
    // dropped.
    EXPECT_EQ(manager.GetStartCount(1), 1);
    sounds.StopSound(HUM);
    EXPECT_FALSE(sounds.IsPlayingSound(HUM));
    sounds.PlaySound(HUM, 0);
    EXPECT_EQ(manager.GetStartCount(1), 2);

    // Suspended output plays nothing and reports nothing playing.
    manager.Suspend();
    EXPECT_FALSE(sounds.IsPlayingSound(HUM));
    // The loop is back without another PlaySound, so suspending did not stop it.
    manager.Resume();
    EXPECT_TRUE(sounds.IsPlayingSound(HUM));
}

TEST_F(Sounds, UnknownNamesAndTheSwitchSilenceNewPlays)
{
    const CStringId unknown("Unknown");
    // An id without an entry is ignored by play and stop alike.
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
    // The looping play requested while the switch was off is dropped, not kept for later, so only
    // the single play counts.
    EXPECT_EQ(manager.GetStartCount(0), 1);
}

TEST_F(Sounds, LoadingAgainReleasesTheOldHandlesFirst)
{
    // The fixture has already loaded both sounds as 0 and 1, so this load hands out 2 and 3. The
    // count of 4 includes the released handles, and CHIME now plays through handle 2.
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
    TestClock clock;
    // On the plain silent manager a single play ends at once, and there would be no playing sound
    // left to hold back.
    CLingeringSoundManager manager;
    // The minimum interval is 40 ms here. A repeat after 39 ms is dropped and one after 40 ms
    // starts, so the limit itself is enough.
    CSounds sounds(&manager, 40);
    sounds.AddSound(CHIME, "chime.wav");
    sounds.LoadSounds();
    sounds.PlaySound(CHIME, 1);
    clock.AdvanceMs(39);
    sounds.PlaySound(CHIME, 1);
    EXPECT_EQ(manager.GetStartCount(0), 1);
    // Just 1 ms after the refused play but 40 ms after the last real start: a refused play does
    // not begin the interval anew.
    clock.AdvanceMs(1);
    sounds.PlaySound(CHIME, 1);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    // Looping: never again while it plays, however long.
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    clock.AdvanceMs(60000);
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 2);
    sounds.StopSound(CHIME);
    sounds.PlaySound(CHIME, 0);
    EXPECT_EQ(manager.GetStartCount(0), 3);
}

namespace
{
const CStringId MAP("Map");
const CStringId BATTLE("Battle");
const CStringId FANFARE("Fanfare");

class Music : public ::testing::Test
{
protected:
    // Music is only registered here. Each test loads what it needs, so its handle numbers follow
    // its own LoadMusic calls.
    Music() : sounds(&manager, 100)
    {
        sounds.AddMusic(MAP, "map.mp3");
        sounds.AddMusic(BATTLE, "battle.mp3");
        sounds.AddMusic(FANFARE, "fanfare.mp3");
    }

    static CVector<CStringId> Ids(std::initializer_list<CStringId> ids)
    {
        CVector<CStringId> list;
        for (const CStringId& id : ids)
            list.PushBack(id);
        return list;
    }

    CSilentSoundManager manager;
    CSounds sounds;
};
} // namespace

TEST_F(Music, LoadingKeepsOrUnloadsTheOthersAsAsked)
{
    // Three ids but two handles: the one that was never registered is skipped. MAP gets 0 and
    // BATTLE 1.
    sounds.LoadMusic(Ids({MAP, BATTLE, CStringId("Unregistered")}), false);
    EXPECT_TRUE(sounds.IsMusicLoaded(MAP));
    EXPECT_TRUE(sounds.IsMusicLoaded(BATTLE));
    EXPECT_FALSE(sounds.IsMusicLoaded(FANFARE));
    EXPECT_EQ(manager.GetNumHandles(), 2);

    // Kept music is not loaded twice; the others go.
    sounds.LoadMusic(Ids({BATTLE, FANFARE}), true);
    EXPECT_FALSE(sounds.IsMusicLoaded(MAP));
    EXPECT_TRUE(sounds.IsMusicLoaded(BATTLE));
    EXPECT_TRUE(sounds.IsMusicLoaded(FANFARE));
    // BATTLE keeps its handle and FANFARE adds one, 2 + 1 = 3. Unloading MAP does not lower this
    // count.
    EXPECT_EQ(manager.GetNumHandles(), 3);

    // With an empty list and the unload flag set, nothing is kept.
    sounds.LoadMusic(Ids({}), true);
    EXPECT_FALSE(sounds.IsMusicLoaded(BATTLE));
    EXPECT_FALSE(sounds.IsMusicLoaded(FANFARE));
    // An unloaded music loads again under a new handle from the same counter.
    sounds.PlayMusic(MAP, true, false, 0);
    EXPECT_TRUE(sounds.IsMusicLoaded(MAP));
    // 0 to 2 went to MAP, BATTLE and FANFARE, so MAP comes back as 3. PlayMusic loaded it by
    // itself, without a LoadMusic call before it.
    EXPECT_EQ(manager.GetStartCount(3), 1);
}

TEST_F(Music, OneMusicPlaysAndIdZeroStopsAll)
{
    sounds.LoadMusic(Ids({MAP, BATTLE}), false);
    sounds.PlayMusic(MAP, false, true, 0);
    EXPECT_EQ(manager.GetState(0), ISoundManager::STATE_PLAYING);
    // Starting one music stops the other, so the caller needs no stop call in between.
    sounds.PlayMusic(BATTLE, false, true, 0);
    EXPECT_EQ(manager.GetState(0), ISoundManager::STATE_STOPPED);
    EXPECT_EQ(manager.GetState(1), ISoundManager::STATE_PLAYING);
    EXPECT_EQ(sounds.GetCurrentMusic(), BATTLE);

    sounds.PlayMusic(CStringId(), false, true, 0);
    EXPECT_EQ(manager.GetState(1), ISoundManager::STATE_STOPPED);
    EXPECT_TRUE(sounds.GetCurrentMusic().IsNull());
    // Music is not an effect: the effect calls do not reach it.
    sounds.PlaySound(MAP, 0);
    // The 1 is from PlayMusic above. PlaySound with the same id adds no start.
    EXPECT_EQ(manager.GetStartCount(0), 1);
}

TEST_F(Music, TheSwitchStopsAllAndPlaysTheCurrentAgain)
{
    sounds.LoadMusic(Ids({MAP, BATTLE}), false);
    sounds.PlayMusic(MAP, false, true, 0);
    sounds.EnableMusic(false);
    EXPECT_FALSE(sounds.IsMusicEnabled());
    EXPECT_EQ(manager.GetState(0), ISoundManager::STATE_STOPPED);

    // While switched off a new current music is remembered but not played.
    sounds.PlayMusic(BATTLE, false, true, 0);
    EXPECT_EQ(manager.GetStartCount(1), 0);
    sounds.EnableMusic(true);
    // Switching on plays the music that is current by now. That is BATTLE, so MAP stays at the one
    // start it had.
    EXPECT_EQ(manager.GetStartCount(1), 1);
    EXPECT_EQ(manager.GetState(1), ISoundManager::STATE_PLAYING);
    EXPECT_EQ(manager.GetStartCount(0), 1);

    // Released with the registry: no handle stays loaded.
    sounds.ReleaseMusic();
    EXPECT_FALSE(sounds.IsMusicLoaded(MAP));
    EXPECT_EQ(manager.GetState(1), ISoundManager::STATE_STOPPED);
}
