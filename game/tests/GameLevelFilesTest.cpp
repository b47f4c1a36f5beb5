/*
 * Checks the shipped level files at two depths. The first test parses each file in the bundle's
 * levels folder with the game's own mode lookup, expects a level and a silent log, and then checks
 * that the three game modes are covered. The second builds each level in one shared host for 200
 * seeds and runs it until the board is created or its creation fails. Both list the folder instead
 * of naming files, so a new level is tested as soon as it lies there.
 */
#include "coretest/LogCapture.h"
#include "gametest/MakeVector.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/event/BoardCreationFailedEvent.h"
#include "genericswitcher/event/BoardObjectsCreatedEvent.h"
#include "genericswitcher/model/SwitcherLevelDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/util/SwitcherLevelJson.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/util/GrellSwitcherLevelFile.h"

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
    // The reader resolves mode ids through the function passed here, so a level's mode is one of
    // the enum's own constants and the map below can count modes by address.
    const GenericSwitcher::SwitcherLevelJson reader(&GrellGameModeEnum::GetGameModeById, nullptr);
    std::map<const GenericSwitcher::GameModeEnum*, int> modes;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string description = text.str();
        // One capture per file, so a message logged while reading one level cannot fail the check
        // of the next.
        LogCapture log;
        SP<GenericSwitcher::SwitcherLevelDTO> level;
        EXPECT_TRUE(reader.ReadText(description.data(), static_cast<int>(description.size()), 1, 1,
                                    CVector<unsigned int>(), "level", level));
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_FALSE(level.IsNull());
        ++modes[level->GetGameMode()];
    }
    // Looking up an absent mode inserts it with 0, which fails the check as wanted. The null mode
    // is asked for with count, which inserts nothing.
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_CLASSIC], 1);
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_BOSS], 1);
    EXPECT_GE(modes[&GrellGameModeEnum::GRELL_COLLECTION], 1);
    EXPECT_EQ(modes.count(nullptr), 0u);
}

// Every shipped level starts on any seed: its fill ends without a match standing, minimum
// objects and all, instead of ending the level before the first move. The board is judged as
// the fill leaves it: a fount may turn a piece under it at the start, which is play.
TEST(GameLevelFiles, ShippedLevelsStartWithoutAMatchOnEverySeed)
{
    const unsigned int SEEDS = 200;
    TestLevelHost host;
    host.SetRecording(false);
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/levels"))
    {
        const std::string path = entry.path().string();
        const unsigned int levelId = GrellSwitcherLevelFile::LevelIdFromFileName(path.c_str());
        SP<GrellSwitcherLevelDTO> level;
        ASSERT_TRUE(GrellSwitcherLevelFile::Read(path.c_str(), levelId, MakeVector<unsigned int>({50, 75, 100}), level))
            << path;
        ++levels;
        for (unsigned int seed = 1; seed <= SEEDS; ++seed)
        {
            int created = 0;
            int matched = 0;
            int failed = 0;
            host.Build(level, seed);
            // The listeners go on between Build and Startup, so they are already in place when the
            // board's outcome is announced.
            host.LevelDispatcher().AddEventListener(
                GenericSwitcher::BoardObjectsCreatedEvent::CREATED_IN_POSITION,
                [&host, &created, &matched](const Flash::Event&)
                {
                    ++created;
                    matched += host.Resolve<GenericSwitcher::IBoardModel>().HasMatches() ? 1 : 0;
                });
            host.LevelDispatcher().AddEventListener(GenericSwitcher::BoardCreationFailedEvent::BOARD_CREATION_FAILED,
                                                    [&failed](const Flash::Event&) { ++failed; });
            LogCapture log;
            host.Startup();
            host.RunUntil([&created, &failed]() { return created + failed > 0; });
            std::string logged;
            for (const std::string& message : log.Messages())
                logged += message + "\n";
            // The failure is checked first because its message carries the captured log. A failed
            // board would also leave created at 0, and that check alone would not say why.
            ASSERT_EQ(failed, 0) << path << ", seed " << seed << ":\n" << logged;
            ASSERT_EQ(created, 1) << path << ", seed " << seed;
            ASSERT_EQ(matched, 0) << path << ", seed " << seed;
            host.Stop();
        }
    }
    // Without this an empty levels folder would pass, since the loop would never run.
    EXPECT_GT(levels, 0);
}
