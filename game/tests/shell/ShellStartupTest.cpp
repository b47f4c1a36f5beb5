/*
 * Checks what the shell holds once its root context has started: the nesting of the start-up
 * events, the tables filled on the way, the restored messages and the music switch. Some tests
 * only look at the models after Start(); others then prepare a model, run a single command by hand
 * on the fixture's locator and check the result. The nesting test hooks the fake service's
 * initialisation and has listeners write each stage into the shared heard list, so its listeners
 * must be in place before Start().
 */
#include "ShellFixture.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "core/sound/CSilentSoundManager.h"
#include "core/sound/CSounds.h"
#include "robotlegs/ContextEvent.h"
#include "shell/controller/InitializeAudioServicesCommand.h"
#include "shell/controller/LoadBossLevelDifficultyProductsCommand.h"
#include "shell/controller/LoadCollectiblesDescriptionsCommand.h"
#include "shell/controller/SetBoosterIdToNameMappingsCommand.h"
#include "shell/controller/SynchroniseStoredMessagesCommand.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/BossPowerUpProductMappingModel.h"
#include "shell/model/CollectibleDescription.h"
#include "shell/model/CollectiblesDescriptionModel.h"
#include "shell/model/CurrencyModel.h"
#include "shell/model/Level.h"
#include "shell/model/LevelsModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/ProductModel.h"
#include "shell/model/level/GameModeConfigurations.h"
#include "shell/model/settings/ProfileSettingsModel.h"
#include "shell/service/DerarServiceEvent.h"
#include "shell/service/LevelLoadingService.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class ShellStartupTest : public ShellFixture
{
protected:
    // Notes each stage with what the shell holds at that moment.
    void RecordStage(const CStringId& type, const char* name)
    {
        // The counts are taken when the event arrives, so each entry shows how far the start-up
        // had got by then. The lambda keeps only the pointer to the name, so pass a string
        // literal.
        rootDispatcher.AddEventListener(type,
                                        [this, name](const Flash::Event&)
                                        {
                                            const std::string stage(name);
                                            heard.push_back(stage + " loaded " + std::to_string(derar.loaded.size()) +
                                                            " packages " + std::to_string(Packages()));
                                        });
    }

    // Resolves the model on every call, because the listeners use it in the middle of the
    // start-up.
    int Packages() { return Get<ProductModel>().GetHardCurrencyProductPackages().GetSize(); }
};

// Adds nothing to the boss configuration but a type of its own. Level 7 below carries it and gets
// no packages, so being derived from the boss type is not enough for the command.
class DerivedBossConfiguration : public BossGameModeConfiguration
{
public:
    DerivedBossConfiguration() : BossGameModeConfiguration(BossGameModeConfigurationDTO()) {}
};
} // namespace

// The services' initialisation runs inside the second start-up listener, before the settings are
// read; the levels' loading and the start-up completion run inside the level loading.
TEST_F(ShellStartupTest, TheCascadeRunsNestedInsideItsStartupListeners)
{
    // Answers at once from inside the initialise call. This is what nests the rest of the cascade
    // within that call instead of leaving it for a later dispatch.
    derar.onInitialise = [this]
    { rootDispatcher.DispatchEvent(DerarServiceEvent(DerarServiceEvent::INITIALISATION_COMPLETE)); };
    RecordStage(DerarServiceEvent::INITIALISATION_COMPLETE, "services");
    RecordStage(LevelLoadingServiceEvent::LOADING_COMPLETE, "levels");
    RecordStage(Robotlegs::ContextEvent::STARTUP_COMPLETE, "complete");
    Start();

    // At "services" no settings file has been read, and by "levels" all four have been.
    EXPECT_EQ(heard, (std::vector<std::string>{"services loaded 0 packages 0", "levels loaded 4 packages 0",
                                               "complete loaded 4 packages 0"}));
    EXPECT_EQ(derar.loaded,
              (std::vector<std::string>{"AudioSettings", "LifeStorage", "FacebookSettings", "MessagesStorage"}));
    // All three stages still counted 0 packages, so the five are filled after the recorder heard
    // the completion but before Start() returns.
    EXPECT_EQ(Packages(), 5);
    EXPECT_EQ(Get<ProductModel>().GetSoftCurrencyProductPackages().GetSize(), 5);
    EXPECT_EQ(derar.postInitListenerAdds, 1);
    // The ASSERT stops the test before the next line dereferences a missing symbol. The expected
    // bytes are the euro sign in UTF-8.
    ASSERT_NE(Get<CurrencyModel>().GetCurrencySymbol(CStringId("EUR")), nullptr);
    EXPECT_STREQ(Get<CurrencyModel>().GetCurrencySymbol(CStringId("EUR"))->Get(), "\xE2\x82\xAC");
    EXPECT_STREQ(Get<BoosterIdToNameMapping>().GetName(0).Get(), "locked");
    // A first start writes nothing.
    EXPECT_TRUE(derar.saved.empty());
}

TEST_F(ShellStartupTest, StoredMessagesAreRestoredWithTheirNextId)
{
    Start();
    ProfileSettingsModel& settings = Get<ProfileSettingsModel>();
    CVector<SP<Message>> stored;
    stored.PushBack(SP<Message>(new Message(41, "giveLife", "", "", "", 13)));
    stored.PushBack(SP<Message>(new Message(42, "requestLife", "Ann", "", "", 12)));
    // Fills the storage directly, behind the messages model's back, so that the command has
    // something to bring over.
    settings.GetMessagesStorage().StoreMessages(stored, 43);
    // Forgets what was saved during the preparation, so that the check below sees only the
    // command's own saves.
    derar.saved.clear();

    SynchroniseStoredMessagesCommand command(locator);
    command.Execute();
    // Restoring writes nothing: rewriting the storage one message at a time would leave a run
    // killed halfway with only the first.
    EXPECT_TRUE(derar.saved.empty());
    MessagesModel& messages = Get<MessagesModel>();
    // The next id comes from the stored 43, one past the highest message id, so new messages
    // cannot collide with restored ones.
    EXPECT_EQ(messages.GetNextMessageId(), 43);
    ASSERT_EQ(messages.GetMessages().GetSize(), 2);
    EXPECT_EQ(messages.GetMessages()[0]->GetId(), 41);
    EXPECT_EQ(messages.GetMessages()[1]->GetId(), 42);
    EXPECT_EQ(settings.GetMessagesStorage().GetMessages().GetSize(), 2);
}

TEST_F(ShellStartupTest, TheCollectibleTableRunsFrom6500To6532)
{
    Start();
    const CVector<SP<CollectibleDescription>>& collectibles = Get<CollectiblesDescriptionModel>().GetDescriptions();
    // Both ends are included: 6532 - 6500 + 1 = 33 entries, and the last has index 32.
    ASSERT_EQ(collectibles.GetSize(), 33);
    EXPECT_EQ(collectibles[0]->GetId(), 6500u);
    EXPECT_STREQ(collectibles[0]->GetName()->Get(), "GrellCollectibleBull");
    EXPECT_EQ(collectibles[32]->GetId(), 6532u);
    EXPECT_STREQ(collectibles[32]->GetName()->Get(), "GrellCollectibleLion");
}

// Boss levels get their pairs in ascending id, whatever the order they were loaded in.
TEST_F(ShellStartupTest, BossLevelsGetPackagePairsInAscendingId)
{
    Start();
    ILevelsModel& levels = Get<ILevelsModel>();
    // The ids are out of order on purpose. Level 7 gets the derived configuration and level 30
    // none; the other three are plain boss levels.
    for (unsigned int id : {40u, 12u, 7u, 25u, 30u})
    {
        SP<Level> level(new Level(id));
        if (id == 7)
            level->SetGameModeConfiguration(SP<IGameModeConfiguration>(new DerivedBossConfiguration()));
        else if (id != 30)
            level->SetGameModeConfiguration(
                SP<IGameModeConfiguration>(new BossGameModeConfiguration(BossGameModeConfigurationDTO())));
        levels.AddLevel(level);
    }
    LoadBossLevelDifficultyProductsCommand command(locator);
    command.Execute();
    BossPowerUpProductMappingModel& mapping = Get<BossPowerUpProductMappingModel>();
    // In ascending order the boss levels are 12, 25 and 40, and each takes two ids counting up
    // from 5301, medium first. Levels 7 and 30 read as 0 and use up no pair: had 7 taken one, 12
    // would start at 5303.
    const struct
    {
        unsigned int level;
        Vedozorari::ProductPackageType medium;
        Vedozorari::ProductPackageType easy;
    } cases[] = {{12, 5301, 5302}, {25, 5303, 5304}, {40, 5305, 5306}, {7, 0, 0}, {30, 0, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(mapping.GetProductPackageId(c.level, BossDifficultySelectionEnum::MEDIUM), c.medium) << c.level;
        EXPECT_EQ(mapping.GetProductPackageId(c.level, BossDifficultySelectionEnum::EASY), c.easy) << c.level;
    }
}

// The sound service's own music switch wins over the player's setting.
TEST_F(ShellStartupTest, MusicStaysOffWhenTheSoundServiceHasItOff)
{
    CSilentSoundManager soundManager;
    CSounds sounds(&soundManager, 100);
    WexmoorCommon::SoundService sound(soundManager, &sounds);
    Start();
    EXPECT_TRUE(sound.IsMusicEnabled());
    // The player's own setting is still on here, so a command that merely copied it would switch
    // the music back on.
    sound.EnableMusic(false);
    InitializeAudioServicesCommand command(locator);
    command.Execute();
    EXPECT_FALSE(sound.IsMusicEnabled());

    // Now the other way round: the service is on and the player's setting off. Music plays only
    // when both allow it.
    sound.EnableMusic(true);
    Get<ProfileSettingsModel>().GetAudioSettings().ToggleMusic();
    InitializeAudioServicesCommand again(locator);
    again.Execute();
    EXPECT_FALSE(sound.IsMusicEnabled());
}
