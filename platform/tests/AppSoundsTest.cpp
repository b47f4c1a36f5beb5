#include "app/CAppSounds.h"
#include "app/GorvaneSounds.h"
#include "core/platform/CFileFolders.h"
#include "core/sound/CSounds.h"
#include "coretest/LogCapture.h"
#include "platform/CSoundManager.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(AppSounds, TheBundlesSoundsAndMusicLoadWithoutAnErrorAndPlay)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR "/");
    CSoundManager manager;
    {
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
        for (const CStringId& id : effects)
        {
            appSounds.GetSoundService()->PlaySound(id);
            EXPECT_TRUE(appSounds.GetSounds()->IsPlayingSound(id)) << id.GetId();
        }
        // The buttons' click sound goes through the same service.
        ASSERT_NE(GenericSwitcher::ISoundPlayer::mInstance, nullptr);
        appSounds.GetSounds()->StopSound(GorvaneSounds::Button_Clicked);
        GenericSwitcher::ISoundPlayer::mInstance->PlaySound(GorvaneSounds::Button_Clicked);
        EXPECT_TRUE(appSounds.GetSounds()->IsPlayingSound(GorvaneSounds::Button_Clicked));
        // A development reload loads the same again, without errors.
        appSounds.LoadSounds();
        EXPECT_EQ(log.ErrorCount(), 0);
    }
    EXPECT_EQ(WexmoorCommon::SoundService::mInstance, nullptr);
    EXPECT_EQ(GenericSwitcher::ISoundPlayer::mInstance, nullptr);
    CFileFolders::SetBundleDirectory(nullptr);
}
