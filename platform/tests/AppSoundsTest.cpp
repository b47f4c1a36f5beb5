/*
 * Loads the app's sounds from the resource folder and checks that no error is logged, that music
 * and effects start, and that the shared service and player pointers are set while CAppSounds
 * lives and null afterwards. SHeldMixing pauses the output during the effect checks, so they do
 * not depend on timing.
 */
#include "app/CAppSounds.h"
#include "app/GorvaneSounds.h"
#include "core/platform/CFileFolders.h"
#include "core/sound/CSounds.h"
#include "coretest/LogCapture.h"
#include "platform/CSoundManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Holds the output's mixing while it lives, as a paused device does: an effect started meanwhile
// stays playing however long a busy machine keeps this thread from looking (a click lasts 50 ms).
struct SHeldMixing
{
    // Needs a current OpenAL context, here the sound manager's. When the pause cannot be made,
    // held stays false.
    SHeldMixing() : device(alcGetContextsDevice(alcGetCurrentContext())) { held = Call("alcDevicePauseSOFT"); }
    ~SHeldMixing()
    {
        if (held)
            Call("alcDeviceResumeSOFT");
    }
    // The pause functions belong to an extension, so they are looked up by name at run time; false
    // means that the device, the extension or the function is absent.
    bool Call(const char* name)
    {
        if (device == nullptr || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
            return false;
        LPALCDEVICEPAUSESOFT call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name));
        if (call == nullptr)
            return false;
        call(device);
        return true;
    }

    ALCdevice* device;
    bool held = false;
};
} // namespace

TEST(AppSounds, TheBundlesSoundsAndMusicLoadWithoutAnErrorAndPlay)
{
    // Comes before the sound manager so that OpenAL needs no sound hardware. The 0 keeps a driver
    // already chosen in the environment.
    setenv("ALSOFT_DRIVERS", "null", 0);
    CFileFolders::SetBundleDirectory((std::string(GRELL_RES_DIR) + "/").c_str());
    CSoundManager manager;
    {
        // Opened before the sounds load, so that errors during loading are counted.
        LogCapture log;
        CAppSounds appSounds(&manager, nullptr);
        EXPECT_EQ(log.ErrorCount(), 0);
        ASSERT_EQ(WexmoorCommon::SoundService::mInstance, appSounds.GetSoundService());

        const CStringId music[] = {GorvaneSounds::Map,       GorvaneSounds::InGame,   GorvaneSounds::Boss_InGame,
                                   GorvaneSounds::LevelFail, GorvaneSounds::LevelWon, GorvaneSounds::HeroMode};
        for (const CStringId& id : music)
        {
            EXPECT_TRUE(appSounds.GetSounds()->IsMusicLoaded(id)) << id.GetId();
            appSounds.GetSoundService()->StartMusic(id);
            EXPECT_TRUE(appSounds.GetSounds()->IsMusicEnabled());
        }
        const CStringId effects[] = {GorvaneSounds::Button_Clicked, GorvaneSounds::Match_Chain_08,
                                     GorvaneSounds::Tractor_Pass, GorvaneSounds::Tuberky_Rain_Happy_03,
                                     GorvaneSounds::Toot_Explode_02};
        {
            SHeldMixing mixing;
            // Without the hold, a short effect could end before it is looked at.
            ASSERT_TRUE(mixing.held);
            for (const CStringId& id : effects)
            {
                appSounds.GetSoundService()->PlaySound(id);
                EXPECT_TRUE(appSounds.GetSounds()->IsPlayingSound(id)) << id.GetId();
            }
            // The buttons' click sound goes through the same service.
            ASSERT_NE(GenericSwitcher::ISoundPlayer::mInstance, nullptr);
            // The loop above left this sound playing; unless it is stopped, the check below would
            // pass even if the player did nothing.
            appSounds.GetSounds()->StopSound(GorvaneSounds::Button_Clicked);
            GenericSwitcher::ISoundPlayer::mInstance->PlaySound(GorvaneSounds::Button_Clicked);
            EXPECT_TRUE(appSounds.GetSounds()->IsPlayingSound(GorvaneSounds::Button_Clicked));
        }
        // A development reload loads the same again, without errors.
        appSounds.LoadSounds();
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    EXPECT_EQ(WexmoorCommon::SoundService::mInstance, nullptr);
    EXPECT_EQ(GenericSwitcher::ISoundPlayer::mInstance, nullptr);
    // This setting is static and would otherwise carry over into later tests.
    CFileFolders::SetBundleDirectory(nullptr);
}
