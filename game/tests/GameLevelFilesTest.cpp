#include "coretest/LogCapture.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "switcher/model/GrellGameModeEnum.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#ifndef GRELL_RES_DIR
#define GRELL_RES_DIR "res"
#endif

TEST(GameLevelFiles, ShippedLevelsReadWithTheGamesModes)
{
    const GenericSwitcher::SwitcherLevelJson reader(&GrellGameModeEnum::GetGameModeById, nullptr);
    std::map<const GenericSwitcher::GameModeEnum*, int> modes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string description = text.str();
        LogCapture log;
        SP<GenericSwitcher::SwitcherLevelDTO> level;
        EXPECT_TRUE(reader.ReadText(description.data(), static_cast<int>(description.size()), 1, 1,
                                    CVector<unsigned int>(), "level", level));
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_FALSE(level.IsNull());
        ++modes[level->GetGameMode()];
    }
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_CLASSIC], 1);
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_BOSS], 1);
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_COLLECTION], 1);
    EXPECT_EQ(modes.count(nullptr), 0u);
}
