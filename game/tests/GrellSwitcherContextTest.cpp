// What the level's context and module register, and what the shell reads of the module.

#include "switcher/GrellSwitcherContext.h"

#include "app/GorvaneSounds.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "shell/GrellSwitcherCommunicator.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/model/rule/GrellBossGameRules.h"
#include "switcher/model/rule/GrellClassicGameRules.h"

#include <gtest/gtest.h>

namespace
{
// Yields 0xffffffff when the locator resolves nothing for the name. No value expected below equals
// it, so a missing registration shows up as a failed comparison instead of a null dereference.
unsigned int NamedValue(TestLevelHost& host, const char* name)
{
    const unsigned int* value = host.LevelLocator().ResolveValue<unsigned int>(name);
    return value != nullptr ? *value : 0xffffffffu;
}
} // namespace

TEST(GrellSwitcherContext, NamedValuesComeFromTheLevelAndTheBoardIsEightByEight)
{
    // The three ids differ from one another and from the board size, so two registrations that got
    // swapped would fail. The level is filled in before Start receives it.
    SP<GrellSwitcherLevelDTO> level = TestLevelHost::MakeLevel(4, 10, {{1, 3}}, {"bcd", "def"});
    level->SetStealTypeId(716);
    level->SetContextualBoosterId(5);
    level->SetSuggestedBoosterId(4);
    TestLevelHost host;
    host.Start(level);

    // The board handed in is two strings of three letters, yet both dimensions must read 8: the
    // size does not follow the board text.
    EXPECT_EQ(8u, NamedValue(host, "numberOfColumns"));
    EXPECT_EQ(8u, NamedValue(host, "numberOfRows"));
    EXPECT_EQ(716u, NamedValue(host, "stealTypeId"));
    EXPECT_EQ(5u, NamedValue(host, "contextualBoosterId"));
    EXPECT_EQ(4u, NamedValue(host, "suggestedBoosterId"));
}

TEST(GrellSwitcherContext, OnlyBossLevelsGetTheBossRules)
{
    struct SCase
    {
        // Modes are held by address, since the enum values are objects, and the pointer goes on to
        // MakeLevel as it is.
        const GenericSwitcher::GameModeEnum* mode;
        bool boss;
    };
    const SCase cases[] = {
        {&GrellGameModeEnum::GRELL_BOSS, true},
        {&GrellGameModeEnum::GRELL_CLASSIC, false},
        {&GrellGameModeEnum::GRELL_COLLECTION, false},
        {&GenericSwitcher::GameModeEnum::CLASSIC, false},
    };
    // A new host per case keeps the rules registered for one mode from being seen by the next.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode->GetName());
        TestLevelHost host;
        host.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard(), c.mode));
        GenericSwitcher::IGameRules* rules = &host.Resolve<GenericSwitcher::IGameRules>();
        // The two casts carry opposite expectations, so the resolved rules must be of exactly one
        // of the two classes. For GRELL_CLASSIC the first gives null and the second does not.
        EXPECT_EQ(c.boss, dynamic_cast<GrellBossGameRules*>(rules) != nullptr);
        EXPECT_EQ(!c.boss, dynamic_cast<GrellClassicGameRules*>(rules) != nullptr);
        // Compares addresses, so the module has to return the sound constant itself and not an
        // equal copy.
        EXPECT_EQ(c.boss ? &GorvaneSounds::Boss_InGame : &GorvaneSounds::InGame, &host.Module().GetMusicSoundId());
    }
}

TEST(GrellSwitcherContext, TheLevelIsBuiltOnceAndRegisteredForTheLevelsModels)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(9, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    GrellSwitcherContext& context = host.Module().GetSwitcherContext();
    GenericSwitcher::ISwitcherLevel* level = context.GetSwitcherLevel();
    EXPECT_EQ(level, context.GetSwitcherLevel());
    // The locator must hand out the very object the context built. A second instance would let the
    // models and the context work on different levels.
    EXPECT_EQ(level, &host.Resolve<GenericSwitcher::ISwitcherLevel>());
    EXPECT_EQ(9u, level->GetId());
}

TEST(GrellSwitcherModule, TheShellSeesANamelessModuleThatNeedsNoAssets)
{
    TestLevelHost host;
    host.Start(TestLevelHost::MakeLevel(4, 10, {{1, 3}}, TestLevelHost::AppleBoard()));
    EXPECT_TRUE(host.Module().GetModuleName().IsNull());
    EXPECT_EQ(0, host.Module().GetRequiredAssetUrls().GetSize());
    EXPECT_NE(nullptr, host.Module().GetSceneObject());
    EXPECT_EQ(&host.Communication(), host.Module().GetCommunication().Get());
    EXPECT_TRUE(host.Communicator().IsListening());
    EXPECT_TRUE(host.Communicator().WantsToListenTo(host.Module().GetCommunication()));
}
