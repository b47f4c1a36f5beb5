// Whole runs that end a level played from the map: the stars a level reports are the stars its
// dialog shows, the map keeps and the backend hears, and leaving a level whose targets are met
// wins it.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace GrellSessionSupport;

namespace
{
int Calls(TestBackend& backend, const char* method) { return Occurrences(backend.Calls(method), "\"method\""); }

// The one account the backend made, 0 without one.
long long PlayerId(TestBackend& backend)
{
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t accounts = store.find("\"accounts\": [");
    return accounts == std::string::npos ? 0 : std::atoll(store.c_str() + accounts + 13);
}

// Whether the run printed a box for the object, that is, whether it was shown at that frame.
bool Shown(const std::string& output, const std::string& name)
{
    return Contains(output, "box " + name + " ") && !Contains(output, "box " + name + " none");
}
} // namespace

// Level 4, a boss whose apples' target the first swap fills with its match bonus (2 on every
// difficulty): growth 100, one star of 100, 125 and 150 on its own, and eleven moves left that
// raise its value to 155, three stars. The level reports its end while the bonus still flies to
// the counter; the result printed, the dialog's stars, the round and the progress the backend
// hears, the kept progress and the map's stars all say three, and a boss pays no soft currency
// and no collectible whatever its stars.
TEST(GrellLevelEnd, ABossWonFromTheMapIsReportedPaidAndKeptWithTheStarsItsDialogShows)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{4, LEVELS + "bossbonus/level4.json"}});
    ASSERT_FALSE(bundle.empty());
    ASSERT_TRUE(KeepLevelsWon(folder, 3));
    const std::string stars = "box SuccessBossDialogView/Star1\n1300 box SuccessBossDialogView/Star2\n1300 box "
                              "SuccessBossDialogView/Star3\n";
    // Play, the level's dialog (no star yet), the soft currency's lesson, the free difficulty,
    // the goals banner, the boss's lesson and the swap; the success dialog closed, then the next
    // level's dialog that opens on the map, and station 4 tapped for its dialog.
    const std::string script = "80 tap PlayButton\n150 tap MapGlow\n219 box LevelInfoDialogView/Star1\n"
                               "220 tap PlayButton\n300 tap button_green\n360 tap boss_difficulty_button_1\n"
                               "420 tap GoalSwipeView\n470 tap button_green\n"
                               "520 down 169 649\n522 up 169 649\n530 down 169 716\n532 up 169 716\n"
                               "1300 " +
                               stars +
                               "1320 tap CloseButton\n1560 tap CloseButton\n1650 down 369 718\n1652 up 369 718\n"
                               "1720 box LevelInfoDialogView/Star1\n1720 box LevelInfoDialogView/Star2\n"
                               "1720 box LevelInfoDialogView/Star3\n";
    const SRun run =
        RunGrell(folder, bundle, "--headless --seed 1 --frames 1721 --input " + folder.Write("boss.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, "level 4 completed, 3 stars\n")) << run.output;
    EXPECT_FALSE(Contains(run.output, "level 4 failed")) << run.output;

    // Before the win the level's dialog shows no star; the success dialog lights three, and so
    // does the level's dialog on the map afterwards.
    const size_t dialog = run.output.find("box SuccessBossDialogView/Star1");
    const size_t map = run.output.rfind("box LevelInfoDialogView/Star1");
    ASSERT_NE(dialog, std::string::npos) << run.output;
    ASSERT_NE(map, std::string::npos) << run.output;
    EXPECT_TRUE(Contains(run.output.substr(0, dialog), "box LevelInfoDialogView/Star1 none")) << run.output;
    for (const char* star : {"Star1", "Star2", "Star3"})
    {
        EXPECT_TRUE(Shown(run.output.substr(dialog, map - dialog), std::string("SuccessBossDialogView/") + star))
            << star << " of the success dialog\n"
            << run.output;
        EXPECT_TRUE(Shown(run.output.substr(map), std::string("LevelInfoDialogView/") + star))
            << star << " of the map's dialog\n"
            << run.output;
    }

    // The round: level 4, value 155, three stars, a success (reason 0).
    EXPECT_EQ(1, Calls(backend, "AppStarLevelGameRoundApi.endGame"));
    const std::string round = backend.Calls("AppStarLevelGameRoundApi.endGame");
    EXPECT_TRUE(Contains(round, ",4,")) << round;
    EXPECT_TRUE(Contains(round, ",155,3,0,\"\"]")) << round;
    EXPECT_TRUE(Contains(backend.Calls("AppStarLevelApi.synchronizeLevels"), "{\"id\":4,\"score\":155,\"stars\":3,"))
        << backend.Calls("AppStarLevelApi.synchronizeLevels");
    const long long id = PlayerId(backend);
    ASSERT_NE(id, 0) << Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(KeptText(folder, "level-progression.dat", id), "{\"id\":4,\"score\":155,\"stars\":3,"))
        << KeptText(folder, "level-progression.dat", id);
    EXPECT_EQ(0, Calls(backend, "AppVirtualCurrencyApi.payoutSoftCurrency"));
    EXPECT_EQ(0, Calls(backend, "AppCollectionFeatureApi.addToCollection"));
    const std::string store = Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(store, "\"" + std::to_string(id) + "\": {\"soft\": 1000, \"hard\": 0}")) << store;
}

// Level 5 from the map, its apples' target met by the first swap with two moves left: hero mode.
// Leaving it then from the settings ends it won with its star and keeps the life it was played
// on, as the quit swipe says; leaving it before the swap fails it and costs that life.
TEST(GrellLevelEnd, LeavingALevelInHeroModeWinsItAndKeepsItsLife)
{
    const struct
    {
        const char* name;
        std::string play;
        int leave;
        const char* printed;
        const char* lives;
        const char* kept;
        // The quit swipe's line under its question.
        const char* line;
    } cases[] = {
        {"before the targets are met", "", 400, "level 5 failed\n", "\"lives\":4,", "{\"id\":5,\"score\":0,",
         "switcher.quit.lifeLost"},
        // The swap, then the hero lesson's OK.
        {"in hero mode", "360 down 169 649\n362 up 169 649\n370 down 169 716\n372 up 169 716\n760 tap button_green\n",
         850, "level 5 completed, 1 star\n", "\"lives\":5,", "{\"id\":5,\"score\":100,\"stars\":1,",
         "switcher.quit.levelWon"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{5, LEVELS + "hero/level5.json"}});
        ASSERT_TRUE(KeepLevelsWon(folder, 4));
        // The shovel's lesson, which level 5 would give, is done.
        ASSERT_TRUE(KeepLessonsDone(folder, "7"));
        const std::string leave = std::to_string(c.leave) + " tap SettingsButton\n" + std::to_string(c.leave + 60) +
                                  " tap button_green_3\n" + std::to_string(c.leave + 125) + " texts\n" +
                                  std::to_string(c.leave + 130) + " tap quit_button\n";
        const std::string script =
            "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n300 tap GoalSwipeView\n" + c.play + leave;
        const SRun run = RunGrell(folder, bundle,
                                  "--headless --offline --seed 1 --frames " + std::to_string(c.leave + 300) +
                                      " --input " + folder.Write("leave.txt", script));
        ASSERT_EQ(run.status, 0) << run.errors;
        // The swipe's texts, then the level's one result.
        const size_t result = run.output.rfind("level 5 ");
        ASSERT_NE(result, std::string::npos) << run.output;
        EXPECT_EQ(run.output.substr(result), c.printed);
        EXPECT_EQ(1, Occurrences(run.output, "level 5 ")) << run.output;
        EXPECT_TRUE(Contains(run.output, " switcher.quit.title\n")) << run.output;
        EXPECT_TRUE(Contains(run.output, std::string(" ") + c.line + "\n")) << run.output;
        EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat"), c.lives)) << KeptText(folder, "lifedto.dat");
        EXPECT_TRUE(Contains(
            KeptText(folder, "level-progression.dat") + KeptText(folder, "pending-syncronizations.dat"), c.kept))
            << KeptText(folder, "level-progression.dat") << KeptText(folder, "pending-syncronizations.dat");
    }
}

// Level 1's board cannot be made (63 locked pieces and one spawner cell), a bundle level no check
// looks at: the level says it cannot be played now, offers no retry, and its close leads back to
// the map with the five lives the player had.
TEST(GrellLevelEnd, ALevelWhoseBoardCannotBeMadeTakesNoLife)
{
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{1, LEVELS + "unmakeable/level1.json"}});
    const std::string script = "80 tap PlayButton\n150 down 270 843\n152 up 270 843\n220 tap PlayButton\n"
                               "450 texts\n450 box RetryButton\n460 tap CloseButton\n600 box MapGlow\n";
    const SRun run = RunGrell(
        folder, bundle, "--headless --offline --seed 1 --frames 601 --input " + folder.Write("unmakeable.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, "level 1 cannot be played now\n")) << run.output;
    EXPECT_FALSE(Contains(run.output, "level 1 failed")) << run.output;
    EXPECT_TRUE(Contains(run.output, " gameover.unplayable.title\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, "box RetryButton none")) << run.output;
    EXPECT_TRUE(Contains(run.output, "box MapGlow ") && !Contains(run.output, "box MapGlow none")) << run.output;
    EXPECT_TRUE(Contains(KeptText(folder, "lifedto.dat"), "\"lives\":5,")) << KeptText(folder, "lifedto.dat");
}
