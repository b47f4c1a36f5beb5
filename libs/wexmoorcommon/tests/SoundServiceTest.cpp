/*
 * Drives the sound service against a manager that plays nothing but records what was started. The
 * fixture registers three effects and two music tracks, so a test can follow an id through the
 * service and the sound table to a handle in the manager. Delayed sounds wait inside the service
 * until a frame update finds them due by the test clock. Music and effects have separate switches,
 * and the newest service is reachable through a static pointer.
 */
#include "wexmoorcommon/sound/SoundService.h"

#include "core/platform/CTimer.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "coretest/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using WexmoorCommon::SoundService;

namespace
{
const CStringId CLICK("Click");
const CStringId POP("Pop");
const CStringId WHOOSH("Whoosh");
const CStringId MAP("Map");
const CStringId BATTLE("Battle");

// Effects sound for a while, as on a device; every start and update is recorded.
class RecordingManager : public CSilentSoundManager
{
public:
    void Update() override { ++updates; }
    void PlaySound(int handle, int playCount) override
    {
        CSilentSoundManager::PlaySound(handle, playCount);
        if (handle >= 0)
        {
            // started keeps the whole history in order, while sounding loses a handle when it is
            // stopped; negative handles enter neither.
            started.push_back(handle);
            sounding.push_back(handle);
        }
    }
    void StopSound(int handle) override
    {
        CSilentSoundManager::StopSound(handle);
        std::erase(sounding, handle);
    }
    // Effects (handles below 3) sound until stopped; music follows the silent manager.
    int GetState(int handle) override
    {
        if (handle >= 3)
            return CSilentSoundManager::GetState(handle);
        for (int h : sounding)
            if (h == handle)
                return STATE_PLAYING;
        return CSilentSoundManager::GetState(handle);
    }

    std::vector<int> started;
    std::vector<int> sounding;
    int updates = 0;
};

class SoundServiceTest : public ::testing::Test
{
protected:
    SoundServiceTest() : sounds(&manager, 100), service(manager, &sounds)
    {
        // Handles 0, 1, 2 for the effects, 3 and 4 for the music.
        sounds.AddSound(CLICK, "click.wav");
        sounds.AddSound(POP, "pop.wav");
        sounds.AddSound(WHOOSH, "whoosh.wav");
        // Effects are loaded before the music so that they get handles 0 to 2, the split GetState
        // relies on.
        sounds.LoadSounds();
        sounds.AddMusic(MAP, "map.mp3");
        sounds.AddMusic(BATTLE, "battle.mp3");
        CVector<CStringId> music;
        music.PushBack(MAP);
        music.PushBack(BATTLE);
        sounds.LoadMusic(music, false);
    }

    void Frame()
    {
        // This moves the frame timer by 16 ms but leaves the test clock alone; a test steps the
        // clock itself to make delayed sounds due.
        timer.Advance(0.016f);
        service.Update(timer);
    }

    // Members are built in this order and destroyed in reverse: sounds needs the manager, and
    // service needs both.
    TestClock clock;
    RecordingManager manager;
    CSounds sounds;
    SoundService service;
    CTimer timer;
};
} // namespace

TEST_F(SoundServiceTest, IsTheProcessWideInstanceWhileItLives)
{
    EXPECT_EQ(SoundService::mInstance, &service);
    {
        SoundService other(manager, nullptr);
        EXPECT_EQ(SoundService::mInstance, &other);
        // Without sounds every call is answered and nothing plays.
        other.PlaySound(CLICK);
        other.PlaySoundIfNoOtherOfThisTypeIsPlaying(CLICK);
        other.StartMusic(MAP);
        other.EnableMusic(true);
        EXPECT_FALSE(other.IsMusicEnabled());
    }
    // The end of the inner service clears the pointer; it does not go back to the fixture's
    // service, though that one still lives.
    EXPECT_EQ(SoundService::mInstance, nullptr);
    EXPECT_TRUE(manager.started.empty());
}

TEST_F(SoundServiceTest, DelayedSoundsPlayWhenDueInTheOrderAsked)
{
    // WHOOSH is due at 250 ms. CLICK, asked at 125 ms, is due at 125 + 125 = 250 ms and POP at 125
    // + 500 = 625 ms, so the frames are run at 249, 250, 624 and 625 ms.
    service.PlaySoundDelayed(WHOOSH, 0.25f);
    clock.AdvanceMs(125);
    service.PlaySoundDelayed(CLICK, 0.125f);
    service.PlaySoundDelayed(POP, 0.5f);
    clock.AdvanceMs(124);
    Frame();
    EXPECT_TRUE(manager.started.empty());
    EXPECT_EQ(manager.updates, 1);

    // Both due in the same frame: the one asked for first plays first; the later one waits.
    clock.AdvanceMs(1);
    Frame();
    EXPECT_EQ(manager.started, (std::vector<int>{2, 0}));
    EXPECT_EQ(service.GetNumDelayedSounds(), 1);
    clock.AdvanceMs(374);
    Frame();
    EXPECT_EQ(manager.started, (std::vector<int>{2, 0}));
    clock.AdvanceMs(1);
    Frame();
    EXPECT_EQ(manager.started, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(service.GetNumDelayedSounds(), 0);
}

TEST_F(SoundServiceTest, DelaysOutsideTheRangeAreBroughtWithinIt)
{
    service.PlaySoundDelayed(CLICK, -1.0f);
    service.PlaySoundDelayed(POP, std::numeric_limits<float>::quiet_NaN());
    service.PlaySoundDelayed(WHOOSH, std::numeric_limits<float>::infinity());
    service.PlaySoundDelayed(WHOOSH, 1.0e30f);
    Frame();
    // A negative or NaN delay counts as no delay, so handles 0 and 1 start in the first frame; the
    // infinite and the huge delay are accepted and still wait.
    EXPECT_EQ(manager.started, (std::vector<int>{0, 1}));
    EXPECT_EQ(service.GetNumDelayedSounds(), 2);
}

TEST_F(SoundServiceTest, ASoundOfATypeAlreadyPlayingIsNotStartedAgain)
{
    // Music loaded first (handle 3 plays) must not hide effects, and effects hide only
    // themselves.
    service.StartMusic(MAP);
    service.PlaySoundIfNoOtherOfThisTypeIsPlaying(CLICK);
    // Time alone does not end an effect here: the manager reports handle 0 as playing until
    // StopSound, so the second request for CLICK is dropped.
    clock.AdvanceMs(500);
    service.PlaySoundIfNoOtherOfThisTypeIsPlaying(CLICK);
    service.PlaySoundIfNoOtherOfThisTypeIsPlaying(POP);
    EXPECT_EQ(manager.started, (std::vector<int>{3, 0, 1}));
    // Stopping through sounds reaches the manager, which takes handle 0 out of sounding, so the
    // next request starts CLICK again.
    sounds.StopSound(CLICK);
    service.PlaySoundIfNoOtherOfThisTypeIsPlaying(CLICK);
    EXPECT_EQ(manager.started, (std::vector<int>{3, 0, 1, 0}));
}

TEST_F(SoundServiceTest, MusicStartsOnlyWhenAskedAndComesBackWithTheSwitch)
{
    // No music of its own before a start.
    service.EnableMusic(true);
    EXPECT_TRUE(manager.started.empty());
    service.StartMusic(CStringId());
    EXPECT_TRUE(manager.started.empty());

    service.StartMusic(MAP);
    EXPECT_EQ(service.GetCurrentMusic(), MAP);
    EXPECT_EQ(manager.GetState(3), ISoundManager::STATE_PLAYING);
    // Switching music off stops handle 3, but the service remembers MAP and plays it again when
    // switched on, without another StartMusic.
    service.EnableMusic(false);
    EXPECT_FALSE(service.IsMusicEnabled());
    EXPECT_EQ(manager.GetState(3), ISoundManager::STATE_STOPPED);
    service.EnableMusic(true);
    EXPECT_EQ(manager.GetState(3), ISoundManager::STATE_PLAYING);

    service.StartMusic(BATTLE);
    EXPECT_EQ(manager.GetState(3), ISoundManager::STATE_STOPPED);
    EXPECT_EQ(manager.GetState(4), ISoundManager::STATE_PLAYING);

    // Switching sound off silences new effects only; suspension reaches the manager.
    service.EnableSound(false);
    service.PlaySound(CLICK);
    EXPECT_EQ(manager.GetStartCount(0), 0);
    service.Suspend();
    EXPECT_EQ(manager.GetState(4), ISoundManager::STATE_STOPPED);
    service.Resume();
    EXPECT_EQ(manager.GetState(4), ISoundManager::STATE_PLAYING);
}
