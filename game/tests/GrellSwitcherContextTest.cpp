// What the level's context and module register, and what the shell reads of the module.

#include "app/GorvaneSounds.h"
#include "gametest/SwitcherModuleTestShell.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "switcher/model/rule/GrellBossGameRules.h"
#include "switcher/model/rule/GrellClassicGameRules.h"

#include <gtest/gtest.h>

namespace
{
unsigned int NamedValue(SwitcherModuleTestShell& shell, const char* name)
{
    const unsigned int* value = shell.Level().ResolveValue<unsigned int>(name);
    return value != nullptr ? *value : 0xffffffffu;
}
} // namespace

TEST(GrellSwitcherContext, NamedValuesComeFromTheLevelAndTheBoardIsEightByEight)
{
    SP<GrellSwitcherLevelDTO> level = SwitcherModuleTestShell::MakeLevel(4, 10, {{1, 3}}, {"bcd", "def"});
    level->SetStealTypeId(716);
    level->SetContextualBoosterId(5);
    level->SetSuggestedBoosterId(4);
    SwitcherModuleTestShell shell;
    shell.Start(level);

    EXPECT_EQ(8u, NamedValue(shell, "numberOfColumns"));
    EXPECT_EQ(8u, NamedValue(shell, "numberOfRows"));
    EXPECT_EQ(716u, NamedValue(shell, "stealTypeId"));
    EXPECT_EQ(5u, NamedValue(shell, "contextualBoosterId"));
    EXPECT_EQ(4u, NamedValue(shell, "suggestedBoosterId"));
}

TEST(GrellSwitcherContext, OnlyBossLevelsGetTheBossRules)
{
    struct SCase
    {
        const GenericSwitcher::GameModeEnum* mode;
        bool boss;
    };
    const SCase cases[] = {
        {&GrellGameModeEnum::GRELL_BOSS, true},
        {&GrellGameModeEnum::GRELL_CLASSIC, false},
        {&GrellGameModeEnum::GRELL_COLLECTION, false},
        {&GenericSwitcher::GameModeEnum::CLASSIC, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.mode->GetName());
        SwitcherModuleTestShell shell;
        shell.Start(SwitcherModuleTestShell::MakeLevel(4, 10, {{1, 3}}, SwitcherModuleTestShell::AppleBoard(), c.mode));
        GenericSwitcher::IGameRules* rules = &shell.Resolve<GenericSwitcher::IGameRules>();
        EXPECT_EQ(c.boss, dynamic_cast<GrellBossGameRules*>(rules) != nullptr);
        EXPECT_EQ(!c.boss, dynamic_cast<GrellClassicGameRules*>(rules) != nullptr);
        EXPECT_EQ(c.boss ? &GorvaneSounds::Boss_InGame : &GorvaneSounds::InGame, &shell.module->GetMusicSoundId());
    }
}

TEST(GrellSwitcherContext, TheLevelIsBuiltOnceAndRegisteredForTheLevelsModels)
{
    SwitcherModuleTestShell shell;
    shell.Start(SwitcherModuleTestShell::MakeLevel(9, 10, {{1, 3}}, SwitcherModuleTestShell::AppleBoard()));
    GrellSwitcherContext& context = shell.module->GetSwitcherContext();
    GenericSwitcher::ISwitcherLevel* level = context.GetSwitcherLevel();
    EXPECT_EQ(level, context.GetSwitcherLevel());
    EXPECT_EQ(level, &shell.Resolve<GenericSwitcher::ISwitcherLevel>());
    EXPECT_EQ(9u, level->GetId());
}

TEST(GrellSwitcherModule, TheShellSeesANamelessModuleThatNeedsNoAssets)
{
    SwitcherModuleTestShell shell;
    shell.Start(SwitcherModuleTestShell::MakeLevel(4, 10, {{1, 3}}, SwitcherModuleTestShell::AppleBoard()));
    EXPECT_TRUE(shell.module->GetModuleName().IsNull());
    EXPECT_EQ(0, shell.module->GetRequiredAssetUrls().GetSize());
    EXPECT_NE(nullptr, shell.module->GetSceneObject());
    EXPECT_EQ(&shell.Communication(), shell.module->GetCommunication().Get());
    EXPECT_TRUE(shell.communicator->IsListening());
    EXPECT_TRUE(shell.communicator->WantsToListenTo(shell.module->GetCommunication()));
}
