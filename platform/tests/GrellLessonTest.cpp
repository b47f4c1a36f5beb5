// Lessons from the map as a player meets them: whatever a lesson used while it stood, the
// screens of its level answer after it, and no touch on its plate reaches a control under it.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// Menu, map, the next level's station and its dialog's Play; then the goals banner cut short, the
// level's lessons at the start standing by frame 400.
const std::string INTO_LEVEL = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n";
const std::string INTO_NEXT_LEVEL = INTO_LEVEL + "280 tap GoalSwipeView\n";
// The same for a collection level, its animals' preview passed on the way: 70 frames later.
const std::string INTO_COLLECTION_LEVEL =
    "80 tap PlayButton\n150 tap MapGlow\n220 tap ContinueButton\n290 tap PlayButton\n350 tap GoalSwipeView\n";
// Level 23 (seed 1, 540 x 960) from the frame given: the drop at (5, 6) down into a row of five
// suns, its one move.
std::string SwapOnLevel23(int frame)
{
    const auto at = [frame](int after, const char* rest) { return std::to_string(frame + after) + rest; };
    return at(0, " down 371 648\n") + at(2, " up 371 648\n") + at(10, " down 371 716\n") + at(12, " up 371 716\n");
}
const char HUNTER_LESSON[] = "tutorial_TutorialOverlayBoosterColourWipeSymbol\n";

// Level 23 with one move in a bundle copy, levels 1 to 22 won: the map opens it with its hunter
// lesson (winning level 22 brought a hunter). The chameleon booster's lesson, which would follow
// the hunter's, was seen.
std::string OneMoveLevel23(const TempFolder& folder, int port)
{
    const std::string level = LevelWithMoves(folder, 23, 1);
    if (level.empty() || !KeepLevelsWon(folder, 22) || !KeepLessonsDone(folder, "37"))
        return std::string();
    return MakeBundleWithLevels(folder, port, {{23, level}});
}

// Offline at 540 x 960 from the map.
SRun Play(const TempFolder& folder, const std::string& bundle, int frames, const std::string& script)
{
    return RunGrell(folder, bundle,
                    "--headless --offline --seed 1 --frames " + std::to_string(frames) + " --input " +
                        folder.Write("input.txt", std::string(INTO_NEXT_LEVEL) + script));
}

// Out of moves after the lesson: the offer of more moves stands, and its "Give up" fails the
// level once.
void ExpectGivenUp(const SRun& run)
{
    EXPECT_EQ(1, Occurrences(run.output, HUNTER_LESSON)) << run.output;
    EXPECT_TRUE(Contains(run.output, " switcher.endgame.giveUp\n")) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, "level 23 failed\n")) << run.output << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

// The out-of-moves offer after the lesson: its texts once it stands, Give up, the level's end.
const char GIVE_UP[] = "1150 texts\n1160 tap give_up_button\n";
const int GIVE_UP_FRAMES = 1400;
} // namespace

// Level 23's hunter lesson ended by the level's one move, a swap made under it: out of moves, the
// offer of more moves answers, and Give up ends the level.
TEST(GrellLesson, AfterTheHunterLessonEndedByASwapGiveUpEndsTheLevelOutOfMoves)
{
    TempFolder folder;
    const std::string bundle = OneMoveLevel23(folder, ClosedPort());
    ASSERT_FALSE(bundle.empty());
    const SRun run = Play(folder, bundle, GIVE_UP_FRAMES, "400 texts\n" + SwapOnLevel23(410) + GIVE_UP);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectGivenUp(run);
}

// The same lesson ended by a tap on its plate, the move made after it.
TEST(GrellLesson, AfterTheHunterLessonEndedOnItsPlateGiveUpEndsTheLevelOutOfMoves)
{
    TempFolder folder;
    const std::string bundle = OneMoveLevel23(folder, ClosedPort());
    ASSERT_FALSE(bundle.empty());
    const SRun run =
        Play(folder, bundle, GIVE_UP_FRAMES, "400 texts\n410 tap lesson_plate\n" + SwapOnLevel23(450) + GIVE_UP);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectGivenUp(run);
}

// Online, the same lesson ended by the swap: the offer sells its "+5 moves" for a gold bar, once
// on both sides, and the level plays on with the five moves bought.
TEST(GrellLesson, OnlineAfterTheHunterLessonTheOfferSellsFiveMoves)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string level = LevelWithMoves(folder, 23, 1);
    ASSERT_FALSE(level.empty());
    const std::string bundle = MakeBundleWithLevels(folder, backend, {{23, level}});
    ASSERT_FALSE(bundle.empty());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 3, 22);
    ASSERT_NE(player, 0) << Control(backend, "GET", "/_control/store");
    ASSERT_TRUE(KeepLessonsDone(folder, "37"));
    const SRun run =
        RunGrell(folder, bundle,
                 "--headless --seed 1 --frames 1401 --input " +
                     folder.Write("buy.txt", std::string(INTO_NEXT_LEVEL) + "400 texts\n" + SwapOnLevel23(410) +
                                                 "1150 texts\n1160 tap buy_button\n"
                                                 "1300 tap button_continue\n1400 box Turns\n"
                                                 "1400 texts Turns\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, HUNTER_LESSON)) << run.output;
    EXPECT_TRUE(Contains(run.output, " switcher.endgame.buy\n")) << run.output;
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"),
                         "\"" + std::to_string(player) + "\": {\"soft\": 1000, \"hard\": 2}"))
        << Control(backend, "GET", "/_control/store");
    EXPECT_FALSE(Contains(run.output, "level 23 failed")) << run.output;
    EXPECT_EQ(MovesShown(run.output), 5) << run.output;
}

namespace
{
// A level whose lesson comes as it starts, from the map with the levels before it won, and what
// ends the lesson as the lesson asks.
struct SLessonCase
{
    const char* name;
    int level;
    const char* lesson;
    std::string end;
};

class GrellLessonThenQuit : public ::testing::TestWithParam<SLessonCase>
{
};

// The crop of level 5 the shovel digs out (column 3, row 4) at 540 x 960.
const char SHOVEL_LESSON_TO_ITS_END[] =
    "410 tap BoosterButton0\n500 down 236 513\n502 up 236 513\n590 tap AcceptButton\n";

const SLessonCase LESSON_CASES[] = {
    {"shovel", 5, "TutorialOverlayBoosterShovelSymbol", SHOVEL_LESSON_TO_ITS_END},
    {"tractor", 8, "TutorialOverlayBoosterTractorSymbol", "410 tap lesson_plate\n"},
    // The level's chameleon lesson or the chameleon booster's, one text for both.
    {"chameleons", 10, "TutorialOverlayChameleon", "410 tap button_green\n"},
    {"plusOneGiver", 13, "TutorialOverlayBoosterPlusOneGiverSymbol", "410 tap BoosterButton2\n"},
    {"hunter", 23, "TutorialOverlayBoosterColourWipeSymbol", "410 tap lesson_plate\n"},
};
} // namespace

// After each lesson that comes as its level starts, ended as it asks, the level's settings open
// and their quit swipe ends the level.
TEST_P(GrellLessonThenQuit, TheQuitSwipeEndsTheLevel)
{
    const SLessonCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    const std::string script =
        c.end + "700 tap SettingsButton\n760 tap button_green_3\n830 texts\n840 tap quit_button\n";
    const SRun run = Play(folder, GRELL_RES_DIR, 1000, "400 texts\n" + script);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, std::string(" tutorial_") + c.lesson)) << run.output;
    EXPECT_TRUE(Contains(run.output, " switcher.quit.title\n")) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.level) + " failed\n")) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonThenQuit, ::testing::ValuesIn(LESSON_CASES),
                         [](const ::testing::TestParamInfo<SLessonCase>& info) { return info.param.name; });

namespace
{
// A lesson with a button that stands as its level starts, from the map with the levels before it
// won.
struct SButtonLessonCase
{
    const char* name;
    int level;
};

class GrellLessonControls : public ::testing::TestWithParam<SButtonLessonCase>
{
};

// Level 4's lesson with a button stands on the map, and level 11 lies behind the lock offline.
const SButtonLessonCase BUTTON_LESSON_CASES[] = {{"level6", 6}, {"level9", 9}, {"level10", 10}, {"level24", 24}};

// The controls the level screen shows while the lesson stands, each used as a player would: the
// back key's quit swipe and its "Play on", the settings and their sound and music switches and
// "Play on", then the settings' "Quit level" and the quit swipe's Quit.
const char CONTROLS_UNDER_A_LESSON[] = "400 texts\n405 box button_green\n"
                                       "410 key back\n470 texts\n480 tap continue_button\n"
                                       "560 box button_green\n570 tap SettingsButton\n630 texts\n"
                                       "640 tap button_green_0\n660 tap button_green_2\n"
                                       "680 tap button_back_to_game\n"
                                       "760 box button_green\n770 tap SettingsButton\n830 tap button_green_3\n"
                                       "900 texts\n910 tap quit_button\n";
} // namespace

// While a lesson with a button stands, every control the screen shows answers, and the lesson's
// button stays in the window whenever it shows.
TEST_P(GrellLessonControls, EveryControlAnswersWhileTheLessonStands)
{
    const SButtonLessonCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    const SRun run = Play(folder, GRELL_RES_DIR, 1100, CONTROLS_UNDER_A_LESSON);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, " tutorial_")) << run.output;
    for (int nth = 1; nth <= 3; ++nth)
    {
        const SBox button = BoxOf(run.output, "button_green", nth);
        EXPECT_TRUE(Inside(button, SSize{540, 960})) << "button " << nth << ": " << Describe(button);
    }
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat"), "\"sound\":false,\"music\":false"))
        << KeptText(folder, "AudioSettings.dat");
    EXPECT_EQ(2, Occurrences(run.output, " switcher.quit.title\n")) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.level) + " failed\n")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonControls, ::testing::ValuesIn(BUTTON_LESSON_CASES),
                         [](const ::testing::TestParamInfo<SButtonLessonCase>& info) { return info.param.name; });

// The gear touched while the board plays out level 23's swap opens the settings once, as the board
// settles, and their "Quit level" answers.
TEST(GrellLesson, TheGearTouchedWhileTheBoardPlaysOpensTheSettingsOnceItSettles)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 22));
    const SRun run = Play(folder, GRELL_RES_DIR, 1500,
                          "400 texts\n" + SwapOnLevel23(410) +
                              "440 tap SettingsButton\n1200 texts\n1210 tap button_green_3\n1300 texts\n"
                              "1310 tap quit_button\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, HUNTER_LESSON)) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, " settings.quitLevel\n")) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, "level 23 failed\n")) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

namespace
{
// What a player opens around a lesson, and leaves: a panel of the level screen, the booster's
// confirm panel, a dialog of the shell, or the screen the lesson belongs to.
struct SPanel
{
    // The script action that opens it.
    const char* open;
    // The object whose box shows it on screen, watched at every frame.
    const char* shown;
    // Its other controls, each whole in the window while it is up.
    std::vector<std::string> controls;
    // Its switches, each tapped once (script lines from the first), and the kept file with the
    // text that shows each switched.
    const char* switches;
    const char* kept;
    const char* keptText;
    // Frames from the way out's last line until the lesson stands whole again.
    int settle;
    // What the lesson frames under it, back in place once it has gone.
    const char* framed;
};

const SPanel SETTINGS{"tap SettingsButton",
                      "button_back_to_game",
                      {"button_green_0", "button_green_2", "button_green_3"},
                      "0 tap button_green_0\n10 tap button_green_2\n",
                      "AudioSettings.dat",
                      "\"sound\":false,\"music\":false",
                      40,
                      nullptr};
const SPanel QUIT_SWIPE{"key back", "continue_button", {"quit_button"}, "", nullptr, nullptr, 40, nullptr};
// The booster's confirm panel, opened by the first booster's button (the shovel) or the second.
const SPanel SHOVEL_PANEL{"tap BoosterButton0",
                          "CancelButton",
                          {"AcceptButton"},
                          "",
                          nullptr,
                          nullptr,
                          80,
                          "TutorialPiecesSceneObject/frame"};
const SPanel SECOND_BOOSTER_PANEL{"tap BoosterButton1",
                                  "CancelButton",
                                  {"AcceptButton"},
                                  "",
                                  nullptr,
                                  nullptr,
                                  80,
                                  "TutorialPiecesSceneObject/frame"};
// "No network" from the top bar's "+" of coins, gold bars or lives, offline.
const char NO_NETWORK_CROSS[] = "FacebookConnexionView/CloseButton";
const SPanel NO_NETWORK_COINS{
    "tap AddSoftCurrencyInputButton", NO_NETWORK_CROSS, {}, "", nullptr, nullptr, 40, nullptr};
const SPanel NO_NETWORK_BARS{"tap AddHardCurrencyInputButton", NO_NETWORK_CROSS, {}, "", nullptr, nullptr, 40, nullptr};
const SPanel NO_NETWORK_LIVES{"tap AddLivesInputButton", NO_NETWORK_CROSS, {}, "", nullptr, nullptr, 40, nullptr};
// The shop from the same "+", online.
const SPanel SHOP_COINS{"tap AddSoftCurrencyInputButton", "button_close", {}, "", nullptr, nullptr, 40, nullptr};
const SPanel SHOP_BARS{
    "tap AddHardCurrencyInputButton", "button_close", {"button_buy"}, "", nullptr, nullptr, 40, nullptr};
// Level 4's difficulty dialog from the level's dialog, the screen its lessons belong to.
const SPanel BOSS_DIALOG{
    "tap PlayButton", "BossPreLevelInfoDialogView/CloseButton", {"boss_difficulty_button_1"}, "", nullptr, nullptr, 40,
    nullptr};
// The map, which the gold-bars lesson belongs to: the glow of the level to play.
const SPanel MAP{"", "MapGlow", {}, "", nullptr, nullptr, 40, nullptr};

// A way out of a panel: script lines whose frames count from the first ("0 key back"), the last
// one closing the last panel; a text the screen it leads to shows; whether it passes through
// another panel back to this one, whole again for its last line.
struct SWayOut
{
    std::string lines;
    int length;
    const char* leadsTo = nullptr;
};

const SWayOut SETTINGS_BUTTON{"0 tap button_back_to_game\n", 0};
const SWayOut SWIPE_BUTTON{"0 tap continue_button\n", 0};
const SWayOut BACK_KEY{"0 key back\n", 0};
// The settings' "Quit level", then the quit swipe it brings: its "Play on", the back key, or Quit.
const SWayOut QUIT_THEN_PLAY_ON{"0 tap button_green_3\n70 tap continue_button\n", 70};
const SWayOut QUIT_THEN_BACK{"0 tap button_green_3\n70 key back\n", 70};
const SWayOut QUIT_THEN_QUIT{"0 tap button_green_3\n70 tap quit_button\n", 70};
const SWayOut SWIPE_QUIT{"0 tap quit_button\n", 0};
const SWayOut CANCEL{"0 tap CancelButton\n", 0};
const SWayOut ACCEPT{"0 tap AcceptButton\n", 0};
const SWayOut NO_NETWORK_CROSS_TAP{"0 tap FacebookConnexionView/CloseButton\n", 0};
const SWayOut SHOP_CROSS{"0 tap button_close\n", 0};
// The gold bars bought: the store's wait, then the purchase's outcome, whose Continue closes it
// and the shop.
const SWayOut SHOP_BUY{"0 tap button_buy\n100 tap button_continue\n", 100};
const SWayOut BOSS_CROSS{"0 tap BossPreLevelInfoDialogView/CloseButton\n", 0};
const SWayOut BACK_TO_MENU{"0 key back\n70 texts\n", 0, " menu.play\n"};

// The lines with their frames moved on by the frame given.
std::string From(int frame, const std::string& lines)
{
    std::istringstream read(lines);
    std::string out;
    for (std::string line; std::getline(read, line);)
    {
        const size_t blank = line.find(' ');
        out += std::to_string(frame + std::stoi(line.substr(0, blank))) + line.substr(blank) + "\n";
    }
    return out;
}

// The frame of the last line.
int LastFrame(const std::string& lines)
{
    int last = 0;
    std::istringstream read(lines);
    for (std::string line; std::getline(read, line);)
        last = std::max(last, std::stoi(line));
    return last;
}

// The lines in the order of their frames, those of one frame as they came: a script reads them so.
std::string InFrameOrder(const std::string& lines)
{
    std::vector<std::pair<int, std::string>> read;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
        read.emplace_back(std::stoi(line), line);
    std::stable_sort(read.begin(), read.end(),
                     [](const std::pair<int, std::string>& a, const std::pair<int, std::string>& b)
                     { return a.first < b.first; });
    std::string out;
    for (const auto& line : read)
        out += line.second + "\n";
    return out;
}

std::string Resize(int frame, const SSize& size)
{
    return size.width == 540 && size.height == 960 ? std::string()
                                                   : std::to_string(frame) + " size " + std::to_string(size.width) +
                                                         " " + std::to_string(size.height) + "\n";
}

// A swap at 540 x 960 by two taps from the frame on: the cell at (x, y), then its neighbour.
std::string Swap(int frame, const char* from, const char* to)
{
    const auto at = [frame](int after) { return std::to_string(frame + after); };
    return at(0) + " down " + from + "\n" + at(2) + " up " + from + "\n" + at(10) + " down " + to + "\n" + at(12) +
           " up " + to + "\n";
}

// The lesson's own step once it stands: its OK, or a swap (at 540 x 960, the window set back to that
// size first).
const char OK[] = "0 tap button_green\n";
std::string SwapStep(const char* from, const char* to) { return "0 size 540 960\n" + Swap(10, from, to); }

// Into the next level from the map: its goals banner shown whole, or cut short at 280 with the
// moves given after it.
std::string LevelStart(const std::string& then) { return INTO_LEVEL + then; }
std::string InLevel(const std::string& moves) { return INTO_NEXT_LEVEL + moves; }

// Levels 16 and 17 (seed 1, 540 x 960): the chameleon booster's lesson ended by its OK, then the
// first move, after which the rabbit comes and its lesson follows 1.8 s later.
std::string RabbitLevel(int level, const SSize& size)
{
    const std::string swap = level == 16 ? Swap(450, "236 581", "236 648") : Swap(450, "169 244", "169 311");
    return InLevel("350 tap button_green\n" + swap + Resize(500, size));
}

// Level 6 as the test board won by one swap (seed 1, 540 x 960): its plus-one lesson ended by its
// OK, then the winning swap; hero mode and its lesson begin as the board settles.
std::string HeroBoard(const SSize& size)
{
    return InLevel("370 tap button_green\n" + Swap(450, "169 649", "169 716") + Resize(465, size));
}

const std::string LEVEL_1_TURN_2 = Swap(370, "236 379", "236 446");
const std::string LEVEL_1_TURN_3 = LEVEL_1_TURN_2 + Swap(610, "101 446", "101 379");
const std::string LEVEL_2_TURN_2 = Swap(370, "101 311", "101 244");
const std::string LEVEL_7_TURN_2 = Swap(370, "34 311", "101 311");
const std::string LEVEL_7_TURN_3 = LEVEL_7_TURN_2 + Swap(610, "169 244", "169 311");
const std::string LEVEL_12_TURN_2 = Swap(370, "34 244", "34 311");

// Level 2 as the test board won by its one swap, from the map with level 1 won: its dialog's Play
// at frame 220, the goals banner cut short, the swap, and the success dialog closed at 1250; back
// on the map the portrait flies to level 3 and the gold-bars lesson comes.
const char WIN_LEVEL_TWO[] =
    "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 down 270 100\n281 up 270 100\n"
    "370 down 169 649\n372 up 169 649\n380 down 169 716\n382 up 169 716\n"
    "1250 tap CloseButton\n";

// Level 4's difficulty dialog from the map, levels 1 to 3 won: its coins lesson stands, or with
// the coins lesson's OK its power-ups lesson.
const std::string TO_LEVEL_4_DIALOG = "80 tap PlayButton\n150 tap MapGlow\n";
const std::string BOSS_COINS = TO_LEVEL_4_DIALOG + "220 tap PlayButton\n";
const std::string BOSS_POWER_UPS = BOSS_COINS + "290 tap button_green\n";

// What the player keeps as a row starts, beside the levels won.
enum EWorld
{
    OFFLINE,
    // Online, with the test backend's store.
    ONLINE,
    // The next level is the test board won by its one swap, with moves left for hero mode.
    HERO_BOARD,
    // Level 2 is the test board won by its one swap.
    LEVEL_2_WON_BY_A_SWAP,
    // No lives, and gold bars to buy them.
    NO_LIVES,
};

// When a panel opens against its lesson.
enum EOrder
{
    // Whole on screen before the lesson comes, which waits.
    PANEL_UP_BEFORE,
    // Opened by a touch queued while the board plays: as the turn, and its lesson, begin.
    PANEL_WITH_TRIGGER,
    // Asked for before the trigger (the gear or the back key while the level's goals show, the back
    // key while the board plays out the move before, either as the winning swap brings hero mode,
    // a booster chosen while the goals show) and opened as the board settles, a few frames after
    // it: the lesson, told of it, waits.
    PANEL_HELD,
    // Over the lesson standing, which steps behind it until its close.
    PANEL_OVER_LESSON,
    // The panel is the lesson's own screen: the lesson stands on it, and the way out leaves it.
    LESSON_ON_PANEL,
    // The way out leaves the lesson's screen before the lesson comes.
    PANEL_LEFT_BEFORE_LESSON,
};

// How the lesson ends.
enum EEnd
{
    // By its own step, after the panel's close: its group stored, or not while the group's next
    // steps are to come.
    BY_ITS_STEP_STORED,
    BY_ITS_STEP_GROUP_GOES_ON,
    // The way out leaves the level before the lesson shows: unseen, not stored.
    UNSEEN_LEVEL_LEFT,
    // With its screen, unfinished and not stored: it comes again (see SComesAgain).
    WITH_ITS_SCREEN,
};

// For a lesson ended with its screen: what brings the screen back in the same run, and the scene
// that shows again on it by the frame given; then a new start of the game, whose script brings the
// lesson again, standing by the frame given, where the row's own step ends and stores it.
struct SComesAgain
{
    std::string lines;
    int at;
    const char* lesson;
    std::string restart;
    int restartAt;
};

const SComesAgain BOSS_DIALOG_AGAIN{"500 tap MapGlow\n580 tap PlayButton\n", 660, "TutorialOverlaySoftCurrencySymbol",
                                    "", 0};
const SComesAgain GOLD_BARS_AGAIN{"1650 tap PlayButton\n", 1750, "TutorialOverlayHardCurrencySymbol",
                                  "80 tap PlayButton\n", 180};

// No lives and twenty gold bars, enough for the map's lesson on buying lives.
bool KeepNoLivesAndGoldBars(const TempFolder& folder)
{
    return Keep(folder, "lifedto.dat",
                "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                    ",\"lives\":0,\"timeToNextRegeneration\":1800,\"immortal\":false}") &&
           Keep(folder, "virtual-currency.dat",
                "{\"fileVersion\":1,\"hardCurrencyAmount\":20,\"softCurrencyAmount\":100,"
                "\"softCurrencyOfflineDelta\":0}");
}

// A lesson, a panel a player opens around it, a way out of the panel, and how the lesson ends.
struct SLessonPanelCase
{
    const char* name;
    EWorld world;
    // The levels won before: the row plays the next one.
    int won;
    SSize size;
    // From the game's start, frames counted from it: the way to the lesson's trigger and the panel.
    std::string wayIn;
    // The lesson's scene.
    const char* lesson;
    EOrder order;
    // The panel, opened at the frame given (the map needs no opening), and the way out of it, from
    // the frame given.
    const SPanel* panel;
    int openAt;
    const SWayOut* wayOut;
    int closeAt;
    // The lesson's own step, from the frame it stands.
    std::string end;
    EEnd ending;
    // How the level ends when the way out leaves it: a level whose targets are met counts as won.
    const char* result = "failed";
    // For an end with its screen.
    const SComesAgain* again = nullptr;
    // A text of the screen the lesson's step leads to, where no lesson plate stands.
    const char* endsOn = nullptr;
};

// A failing row is named, not dumped.
void PrintTo(const SLessonPanelCase& c, std::ostream* out) { *out << c.name; }

class GrellLessonAndPanel : public ::testing::TestWithParam<SLessonPanelCase>
{
};

// Every way out of every panel once against the lessons that can come or stand around it: the
// rabbits' after a steal, with either panel up before; those of a later turn with the settings
// opened by the gear touched while the board plays out the move before; those held past their
// trigger (at the level's start, at a later turn, as the winning swap brings hero mode); the
// booster's confirm panel; the shell's dialogs over the difficulty dialog's lessons and the map's
// lives lesson; the difficulty dialog and the map left under their lessons.
const SLessonPanelCase LESSON_PANEL_CASES[] = {
    {"rabbit16SettingsButton",
     OFFLINE,
     15,
     {540, 960},
     RabbitLevel(16, {540, 960}),
     "TutorialOverlayRabbit1Symbol",
     PANEL_UP_BEFORE,
     &SETTINGS,
     520,
     &SETTINGS_BUTTON,
     640,
     OK,
     BY_ITS_STEP_STORED},
    {"rabbit16QuitSwipeBack",
     OFFLINE,
     15,
     {320, 480},
     RabbitLevel(16, {320, 480}),
     "TutorialOverlayRabbit1Symbol",
     PANEL_UP_BEFORE,
     &QUIT_SWIPE,
     530,
     &BACK_KEY,
     640,
     OK,
     BY_ITS_STEP_STORED},
    {"rabbit17SettingsBack",
     OFFLINE,
     16,
     {1280, 720},
     RabbitLevel(17, {1280, 720}),
     "TutorialOverlayRabbit2Symbol",
     PANEL_UP_BEFORE,
     &SETTINGS,
     520,
     &BACK_KEY,
     640,
     OK,
     BY_ITS_STEP_STORED},
    {"rabbit17QuitSwipeButton",
     OFFLINE,
     16,
     {540, 960},
     RabbitLevel(17, {540, 960}),
     "TutorialOverlayRabbit2Symbol",
     PANEL_UP_BEFORE,
     &QUIT_SWIPE,
     530,
     &SWIPE_BUTTON,
     640,
     OK,
     BY_ITS_STEP_STORED},
    {"rabbit17QuitSwipeQuit",
     OFFLINE,
     16,
     {320, 480},
     RabbitLevel(17, {320, 480}),
     "TutorialOverlayRabbit2Symbol",
     PANEL_UP_BEFORE,
     &QUIT_SWIPE,
     530,
     &SWIPE_QUIT,
     640,
     "",
     UNSEEN_LEVEL_LEFT},
    {"targets1SettingsButton",
     OFFLINE,
     0,
     {320, 480},
     InLevel(LEVEL_1_TURN_2 + Resize(385, {320, 480})),
     "TutorialOverlayMatching2Symbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     390,
     &SETTINGS_BUTTON,
     540,
     SwapStep("101 446", "101 379"),
     BY_ITS_STEP_GROUP_GOES_ON},
    // The level's targets are met by its second swap.
    {"finalMove1SettingsQuit",
     OFFLINE,
     0,
     {1280, 720},
     InLevel(LEVEL_1_TURN_3 + Resize(625, {1280, 720})),
     "TutorialOverlayMatching3Symbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     630,
     &QUIT_THEN_QUIT,
     780,
     "",
     UNSEEN_LEVEL_LEFT,
     "completed, 1 star"},
    {"moveLimit2SettingsBack",
     OFFLINE,
     1,
     {540, 960},
     InLevel(LEVEL_2_TURN_2),
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     390,
     &BACK_KEY,
     600,
     SwapStep("169 649", "236 649"),
     BY_ITS_STEP_STORED},
    {"flower7SettingsQuitPlayOn",
     OFFLINE,
     6,
     {320, 480},
     InLevel(LEVEL_7_TURN_2 + Resize(385, {320, 480})),
     "TutorialOverlayFlower2Symbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     390,
     &QUIT_THEN_PLAY_ON,
     600,
     SwapStep("169 244", "169 311"),
     BY_ITS_STEP_GROUP_GOES_ON},
    {"flower7Turn3SettingsQuitBack",
     OFFLINE,
     6,
     {540, 960},
     InLevel(LEVEL_7_TURN_3),
     "TutorialOverlayFlower3Symbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     630,
     &QUIT_THEN_BACK,
     780,
     SwapStep("101 649", "34 649"),
     BY_ITS_STEP_STORED},
    // The window resized while the lesson waits: it shows laid out for the size it comes to.
    {"founts12SettingsResizedButton",
     OFFLINE,
     11,
     {1280, 720},
     InLevel(LEVEL_12_TURN_2 + Resize(480, {1280, 720})),
     "TutorialOverlayFounts2Symbol",
     PANEL_WITH_TRIGGER,
     &SETTINGS,
     390,
     &SETTINGS_BUTTON,
     540,
     SwapStep("304 379", "304 311"),
     BY_ITS_STEP_STORED},

    {"matching1AtStartSettingsButton",
     OFFLINE,
     0,
     {320, 480},
     LevelStart(Resize(250, {320, 480})),
     "TutorialOverlayMatching1Symbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &SETTINGS_BUTTON,
     420,
     SwapStep("236 379", "236 446"),
     BY_ITS_STEP_GROUP_GOES_ON},
    {"shovel5AtStartQuitSwipeBack",
     OFFLINE,
     4,
     {540, 960},
     LevelStart(""),
     "TutorialOverlayBoosterShovelSymbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     255,
     &BACK_KEY,
     420,
     "0 tap BoosterButton0\n",
     BY_ITS_STEP_GROUP_GOES_ON},
    {"plusOne6AtStartSettingsQuitPlayOn",
     OFFLINE,
     5,
     {1280, 720},
     LevelStart(Resize(250, {1280, 720})),
     "TutorialOverlayPlusOneMechanic1Symbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &QUIT_THEN_PLAY_ON,
     420,
     OK,
     BY_ITS_STEP_GROUP_GOES_ON},
    {"flower7AtStartQuitSwipeButton",
     OFFLINE,
     6,
     {320, 480},
     LevelStart(Resize(250, {320, 480})),
     "TutorialOverlayFlower1Symbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     255,
     &SWIPE_BUTTON,
     420,
     SwapStep("34 311", "101 311"),
     BY_ITS_STEP_GROUP_GOES_ON},
    {"tractor8AtStartSettingsBack",
     OFFLINE,
     7,
     {540, 960},
     LevelStart(""),
     "TutorialOverlayBoosterTractorSymbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &BACK_KEY,
     420,
     "0 tap lesson_plate\n",
     BY_ITS_STEP_STORED},
    {"eggs9AtStartQuitSwipeButton",
     OFFLINE,
     8,
     {1280, 720},
     LevelStart(Resize(250, {1280, 720})),
     "TutorialOverlayEggs1Symbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     255,
     &SWIPE_BUTTON,
     420,
     OK,
     BY_ITS_STEP_GROUP_GOES_ON},
    {"chameleon10AtStartSettingsQuitBack",
     OFFLINE,
     9,
     {320, 480},
     LevelStart(Resize(250, {320, 480})),
     "TutorialOverlayChameleonBoosterSymbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &QUIT_THEN_BACK,
     420,
     OK,
     BY_ITS_STEP_STORED},
    {"founts12AtStartQuitSwipeBack",
     OFFLINE,
     11,
     {540, 960},
     LevelStart(""),
     "TutorialOverlayFounts1Symbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     255,
     &BACK_KEY,
     420,
     SwapStep("34 244", "34 311"),
     BY_ITS_STEP_GROUP_GOES_ON},
    {"plusOneGiver13AtStartSettingsButton",
     OFFLINE,
     12,
     {1280, 720},
     LevelStart(Resize(250, {1280, 720})),
     "TutorialOverlayBoosterPlusOneGiverSymbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &SETTINGS_BUTTON,
     420,
     "0 tap BoosterButton2\n",
     BY_ITS_STEP_STORED},
    {"grumpy15AtStartQuitSwipeQuit",
     OFFLINE,
     14,
     {320, 480},
     LevelStart(Resize(250, {320, 480})),
     "TutorialOverlayGrumpyTuberkinsSymbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     255,
     &SWIPE_QUIT,
     420,
     "",
     UNSEEN_LEVEL_LEFT},
    {"hunter23AtStartSettingsQuit",
     OFFLINE,
     22,
     {540, 960},
     LevelStart(""),
     "TutorialOverlayBoosterColourWipeSymbol",
     PANEL_HELD,
     &SETTINGS,
     255,
     &QUIT_THEN_QUIT,
     420,
     "",
     UNSEEN_LEVEL_LEFT},
    {"targets1QuitSwipeButton",
     OFFLINE,
     0,
     {540, 960},
     InLevel(LEVEL_1_TURN_2),
     "TutorialOverlayMatching2Symbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     396,
     &SWIPE_BUTTON,
     540,
     SwapStep("101 446", "101 379"),
     BY_ITS_STEP_GROUP_GOES_ON},
    {"moveLimit2QuitSwipeBack",
     OFFLINE,
     1,
     {320, 480},
     InLevel(LEVEL_2_TURN_2 + Resize(385, {320, 480})),
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     388,
     &BACK_KEY,
     600,
     SwapStep("169 649", "236 649"),
     BY_ITS_STEP_STORED},
    {"founts12QuitSwipeQuit",
     OFFLINE,
     11,
     {1280, 720},
     InLevel(LEVEL_12_TURN_2 + Resize(385, {1280, 720})),
     "TutorialOverlayFounts2Symbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     404,
     &SWIPE_QUIT,
     540,
     "",
     UNSEEN_LEVEL_LEFT},
    // The level is won: leaving it counts as won.
    {"hero6SettingsQuitPlayOn",
     HERO_BOARD,
     5,
     {320, 480},
     HeroBoard({320, 480}),
     "TutorialOverlayHeroModeSymbol",
     PANEL_HELD,
     &SETTINGS,
     470,
     &QUIT_THEN_PLAY_ON,
     900,
     OK,
     BY_ITS_STEP_STORED,
     "completed, 1 star"},
    {"hero6QuitSwipeBack",
     HERO_BOARD,
     5,
     {1280, 720},
     HeroBoard({1280, 720}),
     "TutorialOverlayHeroModeSymbol",
     PANEL_HELD,
     &QUIT_SWIPE,
     475,
     &BACK_KEY,
     900,
     OK,
     BY_ITS_STEP_STORED,
     "completed, 1 star"},

    // The tractor's and the hunter's lessons come as the level's goals go. A booster chosen while
    // they show opens its panel as they come: the tractor itself, whose choice while the lesson
    // waits is not yet its step, or the shovel. The tractor's lesson ends as the tractor (the second
    // button) is chosen after it showed, the hunter's at a tap on its plate; the shovel chosen
    // while the tractor's lesson stands is not its step. Level 16's rabbit lesson comes 1.8 s after
    // the steal its first move brings; the panel is opened before it comes.
    {"tractor8TractorPanelCancel",
     OFFLINE,
     7,
     {540, 960},
     LevelStart(""),
     "TutorialOverlayBoosterTractorSymbol",
     PANEL_HELD,
     &SECOND_BOOSTER_PANEL,
     250,
     &CANCEL,
     450,
     "0 tap BoosterButton1\n",
     BY_ITS_STEP_STORED},
    {"tractor8ShovelPanelOverTheLessonCancel",
     OFFLINE,
     7,
     {540, 960},
     InLevel(""),
     "TutorialOverlayBoosterTractorSymbol",
     PANEL_OVER_LESSON,
     &SHOVEL_PANEL,
     330,
     &CANCEL,
     400,
     "0 tap lesson_plate\n",
     BY_ITS_STEP_STORED},
    {"hunter23ShovelPanelBackKey",
     OFFLINE,
     22,
     {320, 480},
     LevelStart(Resize(245, {320, 480})),
     "TutorialOverlayBoosterColourWipeSymbol",
     PANEL_HELD,
     &SHOVEL_PANEL,
     250,
     &BACK_KEY,
     420,
     "0 tap lesson_plate\n",
     BY_ITS_STEP_STORED},
    // The gear tapped while the tractor's or the hunter's lesson stands: the settings' ways out
    // bring it back, and only its own step ends it.
    {"tractor8SettingsOverTheLessonButton",
     OFFLINE,
     7,
     {540, 960},
     InLevel(""),
     "TutorialOverlayBoosterTractorSymbol",
     PANEL_OVER_LESSON,
     &SETTINGS,
     306,
     &SETTINGS_BUTTON,
     476,
     "0 tap lesson_plate\n",
     BY_ITS_STEP_STORED},
    {"hunter23SettingsOverTheLessonQuitPlayOn",
     OFFLINE,
     22,
     {540, 960},
     InLevel(""),
     "TutorialOverlayBoosterColourWipeSymbol",
     PANEL_OVER_LESSON,
     &SETTINGS,
     306,
     &QUIT_THEN_PLAY_ON,
     476,
     "0 tap lesson_plate\n",
     BY_ITS_STEP_STORED},
    {"rabbit16BoosterPanelAccept",
     OFFLINE,
     15,
     {1280, 720},
     RabbitLevel(16, {1280, 720}),
     "TutorialOverlayRabbit1Symbol",
     PANEL_UP_BEFORE,
     &SECOND_BOOSTER_PANEL,
     540,
     &ACCEPT,
     640,
     OK,
     BY_ITS_STEP_STORED},

    // The coins lesson's step, its OK, brings the power-ups lesson, whose step the difficulty
    // chosen is: the two store their group, and the level starts with no lesson on it.
    {"coinsNoNetworkCross",
     OFFLINE,
     3,
     {540, 960},
     BOSS_COINS,
     "TutorialOverlaySoftCurrencySymbol",
     PANEL_OVER_LESSON,
     &NO_NETWORK_COINS,
     300,
     &NO_NETWORK_CROSS_TAP,
     400,
     "0 tap button_green\n100 tap boss_difficulty_button_1\n",
     BY_ITS_STEP_STORED,
     "failed",
     nullptr,
     " switcher.goal.title\n"},
    {"coinsNoNetworkBack",
     OFFLINE,
     3,
     {540, 960},
     BOSS_COINS,
     "TutorialOverlaySoftCurrencySymbol",
     PANEL_OVER_LESSON,
     &NO_NETWORK_BARS,
     300,
     &BACK_KEY,
     400,
     "0 tap button_green\n100 tap boss_difficulty_button_1\n",
     BY_ITS_STEP_STORED,
     "failed",
     nullptr,
     " switcher.goal.title\n"},
    {"powerUpsNoNetworkBack",
     OFFLINE,
     3,
     {540, 960},
     BOSS_POWER_UPS,
     "TutorialOverlayBossPowerUpsSymbol",
     PANEL_OVER_LESSON,
     &NO_NETWORK_COINS,
     300,
     &BACK_KEY,
     400,
     "0 tap boss_difficulty_button_1\n",
     BY_ITS_STEP_STORED,
     "failed",
     nullptr,
     " switcher.goal.title\n"},
    {"coinsShopBuy",
     ONLINE,
     3,
     {540, 960},
     BOSS_COINS,
     "TutorialOverlaySoftCurrencySymbol",
     PANEL_OVER_LESSON,
     &SHOP_BARS,
     300,
     &SHOP_BUY,
     400,
     "0 tap button_green\n100 tap boss_difficulty_button_1\n",
     BY_ITS_STEP_STORED,
     "failed",
     nullptr,
     " switcher.goal.title\n"},
    {"powerUpsShopCross",
     ONLINE,
     3,
     {540, 960},
     BOSS_POWER_UPS,
     "TutorialOverlayBossPowerUpsSymbol",
     PANEL_OVER_LESSON,
     &SHOP_COINS,
     300,
     &SHOP_CROSS,
     400,
     "0 tap boss_difficulty_button_1\n",
     BY_ITS_STEP_STORED,
     "failed",
     nullptr,
     " switcher.goal.title\n"},
    {"livesNoNetworkBack",
     NO_LIVES,
     3,
     {540, 960},
     "80 tap PlayButton\n",
     "TutorialOverlayBuyMoreLivesSymbol",
     PANEL_OVER_LESSON,
     &NO_NETWORK_LIVES,
     190,
     &BACK_KEY,
     280,
     OK,
     BY_ITS_STEP_STORED},

    // Level 4's difficulty dialog left without a choice while its power-ups lesson stands: the
    // lesson goes with it, and the dialog's lessons come again with it.
    {"powerUpsBossDialogCross",
     OFFLINE,
     3,
     {540, 960},
     TO_LEVEL_4_DIALOG + "300 tap button_green\n",
     "TutorialOverlayBossPowerUpsSymbol",
     LESSON_ON_PANEL,
     &BOSS_DIALOG,
     220,
     &BOSS_CROSS,
     400,
     "",
     WITH_ITS_SCREEN,
     "failed",
     &BOSS_DIALOG_AGAIN},
    {"powerUpsBossDialogBack",
     OFFLINE,
     3,
     {540, 960},
     TO_LEVEL_4_DIALOG + "300 tap button_green\n",
     "TutorialOverlayBossPowerUpsSymbol",
     LESSON_ON_PANEL,
     &BOSS_DIALOG,
     220,
     &BACK_KEY,
     400,
     "",
     WITH_ITS_SCREEN,
     "failed",
     &BOSS_DIALOG_AGAIN},
    // Level 2 won, the back key on the map while the gold-bars lesson stands, or during the
    // progression that brings it: the main menu comes without it; the menu's Play, and a new start
    // of the game, bring it again, until its OK.
    {"goldBarsMapBackWhileItStands",
     LEVEL_2_WON_BY_A_SWAP,
     1,
     {540, 960},
     WIN_LEVEL_TWO,
     "TutorialOverlayHardCurrencySymbol",
     LESSON_ON_PANEL,
     &MAP,
     0,
     &BACK_TO_MENU,
     1570,
     OK,
     WITH_ITS_SCREEN,
     "failed",
     &GOLD_BARS_AGAIN},
    // The portrait on its way from level 2 to level 3.
    {"goldBarsMapBackDuringTheProgression",
     LEVEL_2_WON_BY_A_SWAP,
     1,
     {540, 960},
     WIN_LEVEL_TWO,
     "TutorialOverlayHardCurrencySymbol",
     PANEL_LEFT_BEFORE_LESSON,
     &MAP,
     0,
     &BACK_TO_MENU,
     1300,
     OK,
     WITH_ITS_SCREEN,
     "failed",
     &GOLD_BARS_AGAIN},
};

// The id of the lesson whose scene a "Tutorial ID: SCENE ..." line names; 0 without one.
int LessonId(const std::string& output, const std::string& lesson)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        int frame = 0;
        int id = 0;
        if (Contains(line, " " + lesson + " ") && std::sscanf(line.c_str(), "log %d Tutorial %d:", &frame, &id) == 2)
            return id;
    }
    return 0;
}

// The frame of the first "log" line from the frame given on that holds the part; 0 when none does.
int LoggedFrom(const std::string& output, const std::string& part, int from)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        int frame = 0;
        if (line.rfind("log ", 0) == 0 && Contains(line, part) && std::sscanf(line.c_str(), "log %d", &frame) == 1 &&
            frame >= from)
            return frame;
    }
    return 0;
}

// Whether the kept lesson progress holds the group as done.
bool HoldsGroup(const std::string& progress, int group)
{
    const std::string id = std::to_string(group);
    for (const char* before : {"[", ","})
    {
        for (const char* after : {"]", ","})
        {
            if (Contains(progress, before + id + after))
                return true;
        }
    }
    return false;
}

// Off the window: not shown, or slid out of it.
bool Gone(const SBox& box, const SSize& size)
{
    return !box.found || box.top >= static_cast<float>(size.height) || box.bottom <= 0.0f ||
           box.left >= static_cast<float>(size.width) || box.right <= 0.0f;
}

// The first frame from the one given to the last one at which the watched object shows; 0 when none.
int FirstShownIn(const std::vector<SWatched>& watched, int from, int to)
{
    if (WatchedAt(watched, from).found)
        return from;
    for (const SWatched& entry : watched)
    {
        if (entry.frame > from && entry.frame <= to && entry.box.found)
            return entry.frame;
    }
    return 0;
}

// A panel held until the board settles opens within these frames after the lesson's trigger.
const int HELD_PANEL_FRAMES = 10;

// A lesson that comes while the panel is open waits: the panel opened before the lesson came (or,
// held past it, just after), whole inside the window by then (or, where it opens as the lesson
// comes, before the way out), and no lesson plate stood at any frame from the panel's opening, or
// the lesson's trigger if earlier, to the frame the panel was left (closed).
void ExpectTheLessonWaited(const SRun& run, const SLessonPanelCase& c, int closed)
{
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    const std::vector<SWatched> shown = Watched(run.output, c.panel->shown);
    int came = LoggedAt(run.output, std::string(c.lesson) + " waits");
    EXPECT_NE(came, 0) << "the lesson did not wait for the panel";
    if (came == 0)
        came = LoggedAt(run.output, std::string(c.lesson) + " shows");
    ASSERT_NE(came, 0) << "the lesson never came\n" << run.output;
    const int opened = FirstShownIn(shown, 0, closed);
    EXPECT_TRUE(opened != 0 && opened <= came + (c.order == PANEL_HELD ? HELD_PANEL_FRAMES : 0))
        << "the panel opened at " << opened << ", the lesson came at " << came;
    const int up = FirstFrameInside(shown, c.size);
    EXPECT_NE(up, 0) << "the panel was never whole inside the window";
    EXPECT_LE(up, c.order == PANEL_UP_BEFORE ? came : c.closeAt)
        << "the panel was not up before the lesson came at " << came;
    const int from = std::min(c.openAt + 1, opened == 0 ? came : std::min(opened, came));
    const int plateUnderPanel = FirstShownIn(plate, from, closed);
    EXPECT_EQ(plateUnderPanel, 0) << "a lesson plate from frame " << plateUnderPanel << ", the panel open from "
                                  << opened << " to " << closed << ", the lesson come at " << came;
}

// A lesson standing steps behind a panel opened over it: it showed before, and no plate stands from
// the panel's first frame to its close.
void ExpectTheLessonSteppedBehind(const SRun& run, const SLessonPanelCase& c, int closed)
{
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    const std::vector<SWatched> shown = Watched(run.output, c.panel->shown);
    const int opened = FirstShownIn(shown, c.openAt, closed);
    ASSERT_NE(opened, 0) << "the panel never opened\n" << run.output;
    const int came = LoggedAt(run.output, std::string(c.lesson) + " shows");
    EXPECT_TRUE(came != 0 && came < c.openAt) << "the lesson came at " << came << ", the panel opened at " << opened;
    EXPECT_TRUE(Inside(WatchedAt(plate, c.openAt), c.size)) << "no lesson standing as the panel was opened";
    EXPECT_NE(FirstFrameInside(shown, c.size, opened), 0) << "the panel was never whole inside the window";
    const int plateOverPanel = FirstShownIn(plate, opened, closed);
    EXPECT_EQ(plateOverPanel, 0) << "a lesson plate at frame " << plateOverPanel << ", the panel open from " << opened
                                 << " to " << closed;
}

// A screen sliding in is whole inside the window within these frames of its first.
const int ARRIVING_FRAMES = 10;

// A lesson on its own screen shows only while the screen stands, or arrives, whole inside the
// window: at every frame that changed either, a plate shown means the screen is up within a few
// frames.
void ExpectTheLessonOnItsScreenOnly(const SRun& run, const SLessonPanelCase& c)
{
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    const std::vector<SWatched> shown = Watched(run.output, c.panel->shown);
    std::vector<int> frames;
    for (const std::vector<SWatched>* watched : {&plate, &shown})
    {
        for (const SWatched& entry : *watched)
            frames.push_back(entry.frame);
    }
    for (int frame : frames)
    {
        if (!WatchedAt(plate, frame).found)
            continue;
        const int up = FirstFrameInside(shown, c.size, frame);
        EXPECT_TRUE(WatchedAt(shown, frame).found && up != 0 && up <= frame + ARRIVING_FRAMES)
            << "a lesson plate at frame " << frame << " off its screen: " << Describe(WatchedAt(shown, frame));
    }
    const int came = LoggedAt(run.output, std::string(c.lesson) + " shows");
    if (c.order == LESSON_ON_PANEL)
    {
        EXPECT_TRUE(came != 0 && came < c.closeAt) << "the lesson came at " << came;
        EXPECT_TRUE(Inside(WatchedAt(plate, c.closeAt), c.size)) << "no lesson standing before the way out";
    }
    else
    {
        EXPECT_EQ(FirstShownIn(plate, 1, c.closeAt), 0) << "the lesson came before the way out";
    }
}
} // namespace

// Around every lesson the panels a player opens keep their order, and the lesson its end: a lesson
// that comes while a panel is open waits for its close, one standing steps behind a panel opened
// over it, and one on its own screen never stands off it; the panel is whole in the window, its
// controls answer and its switches keep what they set; after the way out the lesson shows whole
// and ends only by its own step, storing its progress, or, left with its level or screen, it stays
// unseen and unstored and comes again.
TEST_P(GrellLessonAndPanel, TheLessonKeepsItsOrderAndItsEnd)
{
    const SLessonPanelCase& c = GetParam();
    const SPanel& panel = *c.panel;
    std::unique_ptr<TestBackend> backend;
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.won));
    // On levels 12, 13 and 23 the chameleon booster's lesson, the booster used as the level starts,
    // would follow the level's own: seen, so that the row shows the level's alone.
    ASSERT_TRUE((c.won != 11 && c.won != 12 && c.won != 22) || KeepLessonsDone(folder, "37"));
    std::string bundle = GRELL_RES_DIR;
    std::string arguments = "--headless --offline --seed 1";
    if (c.world == ONLINE)
    {
        backend = std::make_unique<TestBackend>();
        ASSERT_NE(backend->Port(), 0);
        bundle = MakeBundle(folder, backend->Port());
        arguments = "--headless --seed 1";
    }
    else if (c.world == HERO_BOARD)
    {
        std::string board = ReadAll(LEVELS + "won/level1.json");
        const std::string oneTurn = "\"numberOfTurns\": 1,";
        ASSERT_TRUE(Contains(board, oneTurn));
        board.replace(board.find(oneTurn), oneTurn.size(), "\"numberOfTurns\": 5,");
        bundle = MakeBundleWithLevels(folder, ClosedPort(), {{c.won + 1, folder.Write("board.json", board)}});
    }
    else if (c.world == LEVEL_2_WON_BY_A_SWAP)
        bundle = MakeBundleWithLevels(folder, ClosedPort(), {{2, LEVELS + "won/level1.json"}});
    else if (c.world == NO_LIVES)
    {
        ASSERT_TRUE(KeepNoLivesAndGoldBars(folder));
    }
    const int closed = c.closeAt + c.wayOut->length;
    // The lesson stands once the panel has gone and the screen has slid back.
    const int stands = closed + panel.settle;
    // Watched from the frame the lesson's screen comes: the map after level 2's success dialog, the
    // map, or the level's or difficulty dialog's Play.
    const std::string from = c.world == LEVEL_2_WON_BY_A_SWAP ? "1251" : c.world == NO_LIVES ? "81" : "221";
    const std::string watch =
        "1 log \"Tutorial \"\n" + from + " watch lesson_plate\n" + from + " watch " + std::string(panel.shown) + "\n";
    std::string script = watch + c.wayIn;
    if (*panel.open != '\0')
        script += std::to_string(c.openAt) + " " + panel.open + "\n";
    for (const std::string& control : panel.controls)
    {
        script += std::to_string(c.closeAt) + " box " + control + "\n";
    }
    script += From(c.closeAt - 40, panel.switches) + From(c.closeAt, c.wayOut->lines);
    int frames = stands + 100;
    if (c.ending == WITH_ITS_SCREEN)
    {
        script += c.again->lines + std::to_string(c.again->at) + " box lesson_plate\n";
        frames = c.again->at + 10;
    }
    else if (c.ending != UNSEEN_LEVEL_LEFT)
    {
        script += From(stands, c.end);
        if (panel.framed != nullptr)
            script += std::to_string(stands) + " box " + panel.framed + "\n";
        frames = stands + 80;
        if (c.endsOn != nullptr)
        {
            frames = stands + LastFrame(c.end) + 100;
            script += std::to_string(frames - 1) + " texts\n";
        }
    }
    const SRun run = RunGrell(folder, bundle,
                              arguments + " --frames " + std::to_string(frames) + " --input " +
                                  folder.Write("input.txt", InFrameOrder(script)));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "modal layer")) << run.errors;

    // The order, frame by frame.
    if (c.order == PANEL_OVER_LESSON)
        ExpectTheLessonSteppedBehind(run, c, closed);
    else if (c.order == LESSON_ON_PANEL || c.order == PANEL_LEFT_BEFORE_LESSON)
        ExpectTheLessonOnItsScreenOnly(run, c);
    else
        ExpectTheLessonWaited(run, c, closed);

    // The panel on screen as its way out is taken, its controls with it, and gone after it.
    const std::vector<SWatched> shown = Watched(run.output, panel.shown);
    EXPECT_TRUE(Inside(WatchedAt(shown, c.closeAt), c.size))
        << "the panel not whole as it was left: " << Describe(WatchedAt(shown, c.closeAt));
    for (const std::string& control : panel.controls)
    {
        EXPECT_TRUE(Inside(BoxOf(run.output, control), c.size))
            << control << ": " << Describe(BoxOf(run.output, control));
    }
    EXPECT_TRUE(Gone(WatchedAt(shown, stands), c.size))
        << "the panel did not close: " << Describe(WatchedAt(shown, stands));
    if (c.wayOut->leadsTo != nullptr)
    {
        EXPECT_TRUE(Contains(run.output, c.wayOut->leadsTo)) << "the way out did not lead on\n" << run.output;
    }
    // The switches keep what they set.
    if (panel.kept != nullptr)
    {
        EXPECT_TRUE(Contains(KeptText(folder, panel.kept), panel.keptText)) << KeptText(folder, panel.kept);
    }

    // The lesson's end.
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    const int id = LessonId(run.output, c.lesson);
    ASSERT_NE(id, 0) << "the lesson never came\n" << run.output;
    const std::string done = "Tutorial " + std::to_string(id) + ": done";
    // A lesson's id is its group times 100 plus 10 for each further step.
    const int group = id / 100;
    const std::string progress = KeptText(folder, "TutorialProgression.dat");
    if (c.ending == UNSEEN_LEVEL_LEFT)
    {
        EXPECT_EQ(LoggedAt(run.output, std::string(c.lesson) + " shows"), 0) << "the lesson showed as the level ended";
        EXPECT_EQ(LoggedAt(run.output, done), 0) << run.output;
        EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.won + 1) + " " + c.result + "\n"))
            << run.output;
        EXPECT_FALSE(HoldsGroup(progress, group)) << progress;
    }
    else if (c.ending == WITH_ITS_SCREEN)
    {
        EXPECT_EQ(LoggedAt(run.output, done), 0) << "it ended as done with its screen\n" << run.output;
        EXPECT_FALSE(HoldsGroup(progress, group)) << progress;
        EXPECT_NE(LoggedFrom(run.output, std::string(c.again->lesson) + " shows", closed), 0)
            << "not again with its screen\n"
            << run.output;
        EXPECT_TRUE(Inside(LastBoxOf(run.output, "lesson_plate"), c.size)) << "not again with its screen";
    }
    else
    {
        if (c.order != PANEL_OVER_LESSON)
        {
            EXPECT_GE(LoggedAt(run.output, std::string(c.lesson) + " shows"), closed);
        }
        EXPECT_TRUE(Inside(WatchedAt(plate, stands), c.size))
            << "the lesson not whole after the close: " << Describe(WatchedAt(plate, stands));
        if (panel.framed != nullptr)
        {
            EXPECT_TRUE(Inside(BoxOf(run.output, panel.framed), c.size)) << Describe(BoxOf(run.output, panel.framed));
        }
        const int ended = LoggedAt(run.output, done);
        EXPECT_GE(ended, stands) << "the lesson did not end by its own step\n" << run.output;
        EXPECT_EQ(HoldsGroup(progress, group), c.ending == BY_ITS_STEP_STORED) << progress;
        // Its plate goes with it, unless the group's next step follows at once.
        if (c.ending == BY_ITS_STEP_STORED)
        {
            EXPECT_FALSE(WatchedAt(plate, frames - 1).found) << "a lesson plate after its step";
        }
        if (c.endsOn != nullptr)
        {
            EXPECT_TRUE(Contains(run.output, c.endsOn)) << "the step did not lead on\n" << run.output;
            EXPECT_FALSE(WatchedAt(plate, frames - 1).found) << "a lesson plate where the step led";
        }
    }

    // A new start of the game brings the lesson left with its screen again, and its own step ends
    // and stores it.
    if (c.ending != WITH_ITS_SCREEN || c.again->restart.empty())
        return;
    const int againStands = c.again->restartAt;
    const SRun again =
        RunGrell(folder, bundle,
                 arguments + " --frames " + std::to_string(againStands + 80) + " --input " +
                     folder.Write("again.txt", InFrameOrder("1 log \"Tutorial \"\n81 watch lesson_plate\n" +
                                                            c.again->restart + From(againStands, c.end))));
    ASSERT_EQ(again.status, 0) << again.errors;
    const std::vector<SWatched> platesAgain = Watched(again.output, "lesson_plate");
    EXPECT_TRUE(Inside(WatchedAt(platesAgain, againStands), c.size)) << "not again after a new start";
    EXPECT_NE(LoggedAt(again.output, std::string(c.lesson) + " shows"), 0) << again.output;
    EXPECT_GE(LoggedAt(again.output, done), againStands) << "its own step did not end it\n" << again.output;
    EXPECT_FALSE(WatchedAt(platesAgain, againStands + 79).found) << "its plate stays after its step";
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), group))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_FALSE(Contains(again.errors, "; nothing tapped")) << again.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonAndPanel, ::testing::ValuesIn(LESSON_PANEL_CASES),
                         [](const ::testing::TestParamInfo<SLessonPanelCase>& info) { return info.param.name; });

namespace
{
// A lesson at its level's start at a window size, and whether a tap on its text ends it (a lesson
// that ends at a touch of its plate) or leaves it standing (one that waits for a move).
struct STapCase
{
    const char* name;
    int level;
    SSize size;
    bool ends;
    bool collection = false;
};

class GrellLessonTap : public ::testing::TestWithParam<STapCase>
{
};

const STapCase TAP_CASES[] = {
    {"tractor8", 8, {540, 960}, true},    {"hunter23", 23, {540, 960}, true},
    {"matching1", 1, {320, 480}, false},  {"flower7", 7, {540, 960}, false},
    {"founts12", 12, {1280, 720}, false}, {"collection14", 14, {540, 960}, false, true},
    {"grumpy15", 15, {540, 960}, false},
};
} // namespace

// A tap on a lesson's text is the lesson's: it picks no piece under it and makes no move; it ends a
// lesson that ends at a touch, and a lesson that waits for a move stands.
TEST_P(GrellLessonTap, ATapOnTheTextPicksNoPieceAndMakesNoMove)
{
    const STapCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    // On level 23 the chameleon booster's lesson would follow the hunter's.
    ASSERT_TRUE(c.level != 23 || KeepLessonsDone(folder, "37"));
    const int later = c.collection ? 70 : 0;
    const SRun run = RunGrell(folder, GRELL_RES_DIR,
                              "--headless --offline --seed 1 --frames " + std::to_string(460 + later) + " -w " +
                                  std::to_string(c.size.width) + " -h " + std::to_string(c.size.height) + " --input " +
                                  folder.Write("input.txt", (c.collection ? INTO_COLLECTION_LEVEL : INTO_NEXT_LEVEL) +
                                                                From(400 + later, "0 box lesson_plate\n0 box Turns\n"
                                                                                  "0 texts Turns\n10 tap lesson_plate\n"
                                                                                  "50 box lesson_plate\n"
                                                                                  "50 box SelectionIconSymbol\n"
                                                                                  "50 box Turns\n50 texts Turns\n")));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), c.size)) << run.output;
    EXPECT_EQ(BoxOf(run.output, "lesson_plate", 2).found, !c.ends) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "SelectionIconSymbol").found) << run.output;
    const int before = MovesShown(run.output.substr(0, run.output.rfind("box Turns ")));
    EXPECT_GT(before, 0) << run.output;
    EXPECT_EQ(MovesShown(run.output), before) << "the tap made a move";
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonTap, ::testing::ValuesIn(TAP_CASES),
                         [](const ::testing::TestParamInfo<STapCase>& info) { return info.param.name; });

// Level 23 with the chameleon that winning level 9 brought: used as the level starts, it brings
// its lesson, and the hunter's takes that one's place. Ended by the tap on the
// hunter's plate, it comes back after it, and its own OK ends it: both groups stored.
TEST(GrellLesson, TheChameleonBoostersLessonComesBackAfterTheHuntersOnLevel23)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 22));
    const SRun run = RunShippedGrell(
        folder, "--headless --offline --seed 1 --frames 501 --input " +
                    folder.Write("input.txt", "80 tap PlayButton\n150 tap MapGlow\n"
                                              "290 tap PlayButton\n350 tap GoalSwipeView\n400 texts\n"
                                              "410 tap lesson_plate\n440 texts\n450 tap button_green\n500 texts\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    // The hunter's at 400, the chameleon's at 440, none at 500.
    const char chameleon[] = "tutorial_TutorialOverlayChameleonBoosterSymbol\n";
    EXPECT_EQ(1, Occurrences(run.output, HUNTER_LESSON)) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, chameleon)) << run.output;
    EXPECT_LT(run.output.find(HUNTER_LESSON), run.output.find(chameleon)) << run.output;
    const std::string progress = KeptText(folder, "TutorialProgression.dat");
    EXPECT_TRUE(HoldsGroup(progress, 16)) << progress;
    EXPECT_TRUE(HoldsGroup(progress, 37)) << progress;
}

// Level 2 won and the gold-bars lesson standing as the map starts: a tap on the next level's
// station opens no dialog under it. The lesson ends by its OK and is stored, and the station then
// opens its dialog, whose Play answers.
TEST(GrellLessonBesidePanels, AMapStationOpensNoDialogUnderTheLesson)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 2));
    const char* const script = "80 tap PlayButton\n180 box lesson_plate\n190 tap MapGlow\n"
                               "250 box PlayButton\n250 box lesson_plate\n260 tap button_green\n"
                               "320 box lesson_plate\n330 tap MapGlow\n390 tap PlayButton\n450 texts\n";
    const SRun run = RunGrell(folder, GRELL_RES_DIR,
                              std::string("--headless --offline --seed 1 --frames 451 --input ") +
                                  folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), SSize{540, 960})) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "PlayButton").found) << "a dialog opened under the lesson";
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 2), SSize{540, 960})) << "the tap ended the lesson";
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 3).found) << "its OK did not end it";
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 4))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_TRUE(Contains(run.output, " switcher.goal.title\n")) << "the level did not start\n" << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

// Level 5: the shovel chosen under its lesson brings the confirm panel with the lesson's next step
// standing on it. The back key is the panel's Cancel: the panel goes, the boosters panel comes
// back with the shovel still counted, no quit swipe opens, and the lesson goes back, as after
// Cancel, to the step the player can take there: the shovel, whose button it frames again.
TEST(GrellLessonBesidePanels, TheBackKeyOnTheBoosterPanelIsItsCancel)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 4));
    const std::string script = INTO_NEXT_LEVEL + "400 texts BoosterButton0\n410 tap BoosterButton0\n"
                                                 "480 box CancelButton\n490 key back\n560 box CancelButton\n"
                                                 "560 box lesson_plate\n560 box BoosterButton0\n560 texts\n";
    const SRun run =
        RunGrell(folder, GRELL_RES_DIR,
                 "--headless --offline --seed 1 --frames 561 --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "CancelButton", 1), SSize{540, 960})) << run.output;
    const SBox gone = BoxOf(run.output, "CancelButton", 2);
    EXPECT_TRUE(!gone.found || gone.top >= 960.0f) << "the panel did not close: " << Describe(gone);
    EXPECT_TRUE(Inside(BoxOf(run.output, "BoosterButton0"), SSize{540, 960})) << "the boosters panel is not back";
    // The shovel's count under its button, printed first, stands again after the key.
    const size_t count = run.output.find("text ");
    ASSERT_NE(count, std::string::npos) << run.output;
    const std::string countLine = run.output.substr(count, run.output.find('\n', count) + 1 - count);
    EXPECT_EQ(countLine.substr(countLine.size() - 3), " 1\n") << countLine;
    EXPECT_EQ(2, Occurrences(run.output, countLine)) << "the shovel was not kept\n" << run.output;
    EXPECT_FALSE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbolTuberkinSelection\n"))
        << "the crop's step stands with its panel gone\n"
        << run.output;
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbol\n")) << run.output;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate"), SSize{540, 960})) << "the lesson's step did not stand";
    EXPECT_FALSE(Contains(run.output, " switcher.quit.title\n")) << "the quit swipe opened";
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

// Level 5: Cancel on the shovel's confirm panel after the crop was tapped under the lesson. The
// panel goes and no step of it stands; the lesson goes back to the shovel, and a swap plays.
TEST(GrellLessonBesidePanels, CancelOnTheBoosterPanelSendsTheLessonBackToTheShovel)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 4));
    const std::string script = INTO_NEXT_LEVEL +
                               "400 tap BoosterButton0\n500 down 236 513\n502 up 236 513\n"
                               "560 box CancelButton\n650 tap CancelButton\n720 box CancelButton\n"
                               "720 box lesson_plate\n720 texts\n720 box Turns\n720 texts Turns\n" +
                               Swap(730, "34 311", "101 311") + "900 box Turns\n900 texts Turns\n";
    const SRun run =
        RunGrell(folder, GRELL_RES_DIR,
                 "--headless --offline --seed 1 --frames 901 --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "CancelButton", 1), SSize{540, 960})) << run.output;
    const SBox gone = BoxOf(run.output, "CancelButton", 2);
    EXPECT_TRUE(!gone.found || gone.top >= 960.0f) << "the panel did not close: " << Describe(gone);
    EXPECT_FALSE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbolConfirmation\n"))
        << "the panel's step stands with its panel gone\n"
        << run.output;
    EXPECT_FALSE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbolTuberkinSelection\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbol\n")) << run.output;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate"), SSize{540, 960})) << "the lesson's step did not stand";
    const int before = MovesShown(run.output.substr(0, run.output.rfind("box Turns ")));
    EXPECT_GT(before, 0) << run.output;
    EXPECT_EQ(MovesShown(run.output), before - 1) << "the swap did not play";
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

// Online, level 4 with four lives: a life bought over the difficulty dialog while its coins lesson
// stands. The lesson comes back, its OK brings the power-ups lesson, and the difficulty chosen is
// that one's step: the dialog answers, no layer refuses it, and the level starts.
TEST(GrellLessonBesidePanels, ALifeBoughtOverTheDifficultyDialogLeavesItAnswering)
{
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 20, 3);
    ASSERT_NE(player, 0) << Control(backend, "GET", "/_control/store");
    ASSERT_TRUE(Keep(folder, "lifedto.dat",
                     "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                         ",\"lives\":4,\"timeToNextRegeneration\":1800,\"immortal\":false}",
                     player));
    const std::string script = BOSS_COINS +
                               "1 log \"Tutorial \"\n300 tap AddLivesInputButton\n400 tap button_buy\n450 texts\n"
                               "460 tap button_continue\n520 texts\n530 tap button_green\n"
                               "600 texts\n610 tap boss_difficulty_button_1\n720 texts\n";
    const SRun run = RunGrell(
        folder, bundle, "--headless --seed 1 --frames 721 --input " + folder.Write("input.txt", InFrameOrder(script)));
    ASSERT_EQ(run.status, 0) << run.errors;
    // The refill's nine gold bars of the twenty, once.
    EXPECT_EQ(Occurrences(backend.Calls("AppProductApi.purchaseFromVorn"), "\"method\""), 1);
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"),
                         "\"" + std::to_string(player) + "\": {\"soft\": 1000, \"hard\": 11}"))
        << Control(backend, "GET", "/_control/store");
    EXPECT_TRUE(Contains(run.output, " payment.continue\n")) << run.output;
    // The coins lesson back after the purchase, then the power-ups lesson, ended by the difficulty.
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlaySoftCurrencySymbol\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayBossPowerUpsSymbol\n")) << run.output;
    EXPECT_GE(LoggedAt(run.output, "Tutorial 1110: done"), 610) << run.output;
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 11))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_TRUE(Contains(run.output, " switcher.goal.title\n")) << "the difficulty was not taken\n" << run.output;
    EXPECT_FALSE(Contains(run.errors, "modal layer")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

namespace
{
// A level whose own lesson comes with the chameleon booster's, which the booster used as the level
// starts brings, and the level's lesson's own step.
struct SOwedCase
{
    const char* name;
    int level;
    const char* lesson;
    const char* step;
};

class GrellLessonOwed : public ::testing::TestWithParam<SOwedCase>
{
};

const SOwedCase OWED_CASES[] = {
    {"plusOneGiver13", 13, "TutorialOverlayBoosterPlusOneGiverSymbol", "0 tap BoosterButton2\n"},
    {"hunter23", 23, "TutorialOverlayBoosterColourWipeSymbol", "0 tap lesson_plate\n"},
};
} // namespace

// The level left by the back key and Quit while its lesson stands, the chameleon booster's waiting
// behind it, then Retry: the booster was spent, yet its lesson follows the level's own once that
// one ends by its step, and its OK ends and stores it.
TEST_P(GrellLessonOwed, TheChameleonBoostersLessonFollowsAfterRetry)
{
    const SOwedCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    const std::string script = "1 log \"Tutorial \"\n" + INTO_NEXT_LEVEL +
                               "410 key back\n480 tap quit_button\n610 tap RetryButton\n680 tap PlayButton\n"
                               "740 tap GoalSwipeView\n" +
                               From(900, c.step) + "1000 texts\n1010 tap button_green\n1100 box lesson_plate\n";
    const SRun run =
        RunGrell(folder, GRELL_RES_DIR,
                 "--headless --offline --seed 1 --frames 1101 --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.level) + " failed\n")) << run.output;
    const int own = LoggedFrom(run.output, std::string(c.lesson) + " shows", 700);
    const int chameleon = LoggedFrom(run.output, "TutorialOverlayChameleonBoosterSymbol shows", 700);
    EXPECT_NE(own, 0) << run.output;
    EXPECT_GT(chameleon, own) << "the chameleon booster's lesson did not follow the level's\n" << run.output;
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayChameleonBoosterSymbol\n")) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate").found) << "its OK did not end it";
    const std::string progress = KeptText(folder, "TutorialProgression.dat");
    EXPECT_TRUE(HoldsGroup(progress, 37)) << progress;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonOwed, ::testing::ValuesIn(OWED_CASES),
                         [](const ::testing::TestParamInfo<SOwedCase>& info) { return info.param.name; });

// Level 23 with one move: the hunter's lesson ended by that move, the chameleon booster's, which
// waited behind it, meets the out-of-moves offer. It stands behind the offer, whose Give up
// answers; left with the level unseen through, it is not stored and comes again with Retry, where
// its OK ends it.
TEST(GrellLessonBesidePanels, TheLessonBehindTheOutOfMovesOfferLeavesGiveUpAnswering)
{
    TempFolder folder;
    const std::string level = LevelWithMoves(folder, 23, 1);
    ASSERT_FALSE(level.empty());
    ASSERT_TRUE(KeepLevelsWon(folder, 22));
    const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{23, level}});
    const std::string script = "1 log \"Tutorial \"\n" + INTO_NEXT_LEVEL + Swap(430, "439 310", "506 310") +
                               "840 texts\n840 box lesson_plate\n850 tap give_up_button\n1000 tap RetryButton\n"
                               "1070 tap PlayButton\n1130 tap GoalSwipeView\n1200 texts\n1210 tap button_green\n"
                               "1260 box lesson_plate\n";
    const SRun run = RunGrell(
        folder, bundle, "--headless --offline --seed 1 --frames 1261 --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, " switcher.endgame.giveUp\n")) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 1).found) << "a lesson over the offer";
    EXPECT_EQ(1, Occurrences(run.output, "level 23 failed\n")) << run.output;
    const int failed = LoggedAt(run.output, "TutorialOverlayLevelFailedSymbol shows");
    EXPECT_NE(failed, 0) << run.output;
    const int done = LoggedAt(run.output, "Tutorial 3700: done");
    EXPECT_TRUE(done == 0 || done > failed) << "ended before it was seen through\n" << run.output;
    EXPECT_NE(LoggedFrom(run.output, "TutorialOverlayChameleonBoosterSymbol shows", failed), 0)
        << "not again with Retry\n"
        << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 2).found) << "its OK did not end it";
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 37))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

namespace
{
// A window size and the language a run starts in.
struct SWindowAndLanguage
{
    SSize size;
    const char* language;
};

const char IN_ENGLISH[] = "LC_ALL=en_US.UTF-8";
const char IN_GERMAN[] = "LC_ALL=de_DE.UTF-8";
const char IN_RUSSIAN[] = "LC_ALL=ru_RU.UTF-8";

// 540 x 960 in English, then the smallest portrait window and a landscape one in the other languages.
const SWindowAndLanguage WINDOWS_AND_LANGUAGES[] = {
    {{540, 960}, IN_ENGLISH}, {{320, 480}, IN_GERMAN}, {{1280, 720}, IN_RUSSIAN}};

std::string Described(const SWindowAndLanguage& run) { return SizeName(run.size) + " " + run.language; }

// The texts a run printed right after its nth "box NAME" line, up to the next box line: a script that
// asks for the box and then for the texts at one frame reads that frame's texts.
std::string TextsAfterBox(const std::string& output, const std::string& name, int nth)
{
    std::istringstream lines(output);
    std::string texts;
    int seen = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("box ", 0) == 0)
        {
            if (seen == nth)
                break;
            if (line.rfind("box " + name + " ", 0) == 0)
                ++seen;
        }
        else if (seen == nth && line.rfind("text ", 0) == 0)
            texts += line + "\n";
    }
    return texts;
}

// A lesson of the map that stands as the map starts, in a window and a language: with levels 1 and
// 2 won the gold-bars lesson, with no lives and gold bars to buy them the lesson on buying lives.
struct SMapLessonRun
{
    const char* lesson;
    bool noLives;
    SWindowAndLanguage run;
};

const char GOLD_BARS_LESSON[] = "TutorialOverlayHardCurrencySymbol";
const char BUY_LIVES_LESSON[] = "TutorialOverlayBuyMoreLivesSymbol";

const SMapLessonRun MAP_LESSON_RUNS[] = {
    {GOLD_BARS_LESSON, false, {{540, 960}, IN_ENGLISH}},  {BUY_LIVES_LESSON, true, {{540, 960}, IN_ENGLISH}},
    {GOLD_BARS_LESSON, false, {{320, 480}, IN_GERMAN}},   {BUY_LIVES_LESSON, true, {{1280, 720}, IN_RUSSIAN}},
    {GOLD_BARS_LESSON, false, {{1280, 720}, IN_RUSSIAN}}, {BUY_LIVES_LESSON, true, {{320, 480}, IN_GERMAN}},
};

// The map with its lesson standing, its gear and "Main menu"; on the main menu its settings, their
// sound switch and their close; then the menu's Play back to the map.
const char MAP_TO_MENU_AND_BACK[] = "1 log \"Tutorial \"\n80 tap PlayButton\n190 box lesson_plate\n190 texts\n"
                                    "200 tap ShowSettingsButton\n300 tap button_green_3\n"
                                    "400 box lesson_plate\n400 texts\n"
                                    "410 tap SettingsButton\n470 box endlevelbutton\n480 tap button_green_0\n"
                                    "520 tap endlevelbutton\n590 box endlevelbutton\n"
                                    "600 tap PlayButton\n700 box lesson_plate\n700 texts\n";
} // namespace

// A lesson of the map stands; the player leaves for the main menu by the map's settings. No lesson
// stands on the main menu, whose settings answer there, and the lesson, neither done nor stored,
// stands again at the next visit of the map.
TEST(GrellLessonWithItsScreen, AMapLessonStaysWithTheMapWhenThePlayerGoesToTheMainMenu)
{
    for (const SMapLessonRun& c : MAP_LESSON_RUNS)
    {
        SCOPED_TRACE(std::string(c.lesson) + " " + Described(c.run));
        const SSize& size = c.run.size;
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, c.noLives ? 3 : 2));
        ASSERT_TRUE(!c.noLives || KeepNoLivesAndGoldBars(folder));
        const SRun run = RunGrell(folder, GRELL_RES_DIR,
                                  "--headless --offline --seed 1 --frames 701" + WindowArguments(size) + " --input " +
                                      folder.Write("input.txt", MAP_TO_MENU_AND_BACK),
                                  c.run.language);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string lessonText = std::string(" tutorial_") + c.lesson + "\n";
        EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), size)) << "no lesson on the map\n" << run.output;
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, "lesson_plate", 1), lessonText)) << run.output;

        const std::string menu = TextsAfterBox(run.output, "lesson_plate", 2);
        EXPECT_TRUE(Contains(menu, " menu.play\n")) << "the main menu did not come\n" << menu;
        EXPECT_FALSE(Contains(menu, " tutorial_")) << "a lesson on the main menu\n" << menu;
        EXPECT_TRUE(Gone(BoxOf(run.output, "lesson_plate", 2), size))
            << "a lesson plate on the main menu: " << Describe(BoxOf(run.output, "lesson_plate", 2));
        EXPECT_TRUE(Inside(BoxOf(run.output, "endlevelbutton", 1), size)) << "the main menu's settings did not open";
        EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat"), "\"sound\":false"))
            << "the sound switch did not answer: " << KeptText(folder, "AudioSettings.dat");
        EXPECT_TRUE(Gone(BoxOf(run.output, "endlevelbutton", 2), size))
            << "their close did not close them: " << Describe(BoxOf(run.output, "endlevelbutton", 2));

        EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 3), size)) << "not again on the map";
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, "lesson_plate", 3), lessonText)) << run.output;
        const int id = LessonId(run.output, c.lesson);
        ASSERT_NE(id, 0) << run.output;
        EXPECT_EQ(LoggedAt(run.output, "Tutorial " + std::to_string(id) + ": done"), 0) << run.output;
        EXPECT_FALSE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), id / 100))
            << KeptText(folder, "TutorialProgression.dat");
        EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    }
}

namespace
{
// The shovel's confirm panel closed by its Cancel or the back key, and the shovel tapped again ten
// frames later, in a window and a language.
struct SShovelAgainRun
{
    const char* close;
    SWindowAndLanguage run;
};

const SShovelAgainRun SHOVEL_AGAIN_RUNS[] = {
    {"510 tap CancelButton\n", {{540, 960}, IN_ENGLISH}},
    {"510 key back\n", {{320, 480}, IN_GERMAN}},
    {"510 tap CancelButton\n", {{1280, 720}, IN_RUSSIAN}},
};

const char SHOVEL_LESSON[] = "TutorialOverlayBoosterShovelSymbol";
} // namespace

// Level 5: the shovel's lesson, the shovel tapped, its panel closed and the shovel tapped again at
// once. The crop the game picks as the panel opens is not the player's: the lesson asks for a crop,
// never for Accept, and Accept on the game's crop does not store the lesson.
TEST(GrellLessonWithItsScreen, TheShovelTappedAgainAtOnceLeavesTheCropToThePlayer)
{
    for (const SShovelAgainRun& c : SHOVEL_AGAIN_RUNS)
    {
        SCOPED_TRACE(std::string(c.close) + Described(c.run));
        const SSize& size = c.run.size;
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, 4));
        const std::string script = "1 log \"Tutorial \"\n" + INTO_NEXT_LEVEL +
                                   "390 box lesson_plate\n390 texts\n400 tap BoosterButton0\n" + c.close +
                                   "520 tap BoosterButton0\n600 box AcceptButton\n600 box lesson_plate\n600 texts\n"
                                   "610 tap AcceptButton\n";
        const SRun run = RunGrell(folder, GRELL_RES_DIR,
                                  "--headless --offline --seed 1 --frames 701" + WindowArguments(size) + " --input " +
                                      folder.Write("input.txt", script),
                                  c.run.language);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), size)) << run.output;
        EXPECT_TRUE(
            Contains(TextsAfterBox(run.output, "lesson_plate", 1), std::string(" tutorial_") + SHOVEL_LESSON + "\n"))
            << run.output;
        EXPECT_TRUE(Inside(BoxOf(run.output, "AcceptButton"), size)) << "the shovel tapped again opened no panel";
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, "lesson_plate", 2),
                             std::string(" tutorial_") + SHOVEL_LESSON + "TuberkinSelection\n"))
            << "the lesson does not ask for a crop\n"
            << run.output;
        const int accept = LoggedAt(run.output, std::string(SHOVEL_LESSON) + "Confirmation shows");
        EXPECT_EQ(accept, 0) << "Accept asked for at frame " << accept << " with no crop chosen\n" << run.output;
        const int id = LessonId(run.output, SHOVEL_LESSON);
        ASSERT_NE(id, 0) << run.output;
        EXPECT_FALSE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), id / 100))
            << KeptText(folder, "TutorialProgression.dat");
        EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    }
}

// Level 5 as the test board won by one swap, made while the shovel's lesson stands (a swap is not
// its step). The lesson goes with the level: not over the success dialog, nor on the map after it,
// neither done nor stored; with the lessons the player then keeps, level 5 brings it again. Its
// level's win is forgotten for that, as the lesson comes only while level 6 is locked.
TEST(GrellLessonWithItsScreen, ALessonStandingAsItsLevelIsWonGoesWithItUnstored)
{
    for (const SWindowAndLanguage& c : WINDOWS_AND_LANGUAGES)
    {
        SCOPED_TRACE(Described(c));
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, 4));
        const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{5, LEVELS + "won/level1.json"}});
        const std::string script = "1 log \"Tutorial \"\n" + INTO_NEXT_LEVEL + "390 box lesson_plate\n390 texts\n" +
                                   TapCell(400, c.size, 2, 6) + TapCell(410, c.size, 2, 7) +
                                   "700 box lesson_plate\n700 texts\n1000 box lesson_plate\n1000 texts\n"
                                   "1280 tap CloseButton\n1400 box lesson_plate\n1400 texts\n";
        const SRun run = RunGrell(folder, bundle,
                                  "--headless --offline --seed 1 --frames 1401" + WindowArguments(c.size) +
                                      " --input " + folder.Write("input.txt", script),
                                  c.language);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::string lessonText = std::string(" tutorial_") + SHOVEL_LESSON + "\n";
        EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), c.size)) << run.output;
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, "lesson_plate", 1), lessonText)) << run.output;
        EXPECT_EQ(1, Occurrences(run.output, "level 5 completed")) << run.output;
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, "lesson_plate", 3), " gameover.success.title\n"))
            << "no success dialog\n"
            << run.output;
        for (int nth = 2; nth <= 4; ++nth)
        {
            EXPECT_TRUE(Gone(BoxOf(run.output, "lesson_plate", nth), c.size))
                << "a lesson plate at look " << nth << ": " << Describe(BoxOf(run.output, "lesson_plate", nth));
            EXPECT_FALSE(Contains(TextsAfterBox(run.output, "lesson_plate", nth), " tutorial_"))
                << "a lesson at look " << nth << "\n"
                << TextsAfterBox(run.output, "lesson_plate", nth);
        }
        const int id = LessonId(run.output, SHOVEL_LESSON);
        ASSERT_NE(id, 0) << run.output;
        EXPECT_EQ(LoggedAt(run.output, "Tutorial " + std::to_string(id) + ": done"), 0) << run.output;
        const std::string progress = KeptText(folder, "TutorialProgression.dat");
        EXPECT_FALSE(HoldsGroup(progress, id / 100)) << progress;
        EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;

        TempFolder again;
        ASSERT_TRUE(KeepLevelsWon(again, 4));
        ASSERT_TRUE(progress.empty() || Keep(again, "TutorialProgression.dat", progress));
        const SRun next =
            RunGrell(again, bundle,
                     "--headless --offline --seed 1 --frames 391" + WindowArguments(c.size) + " --input " +
                         again.Write("input.txt", INTO_NEXT_LEVEL + "390 box lesson_plate\n"
                                                                    "390 texts\n"),
                     c.language);
        ASSERT_EQ(next.status, 0) << next.errors;
        EXPECT_TRUE(Inside(BoxOf(next.output, "lesson_plate"), c.size)) << "not again on level 5\n" << next.output;
        EXPECT_TRUE(Contains(next.output, lessonText)) << next.output;
    }
}

namespace
{
// A booster's confirm panel, opened over the level's lesson, closed by a quick double Cancel, the
// second some frames after the first; in a window and a language.
struct SDoubleCancelRun
{
    int level;
    // The lesson that stands once the panel has gone, and the booster button its frame goes around.
    const char* lesson;
    const char* target;
    int apart;
    SWindowAndLanguage run;
};

const SDoubleCancelRun DOUBLE_CANCEL_RUNS[] = {
    {5, SHOVEL_LESSON, "BoosterButton0", 1, {{540, 960}, IN_ENGLISH}},
    {5, SHOVEL_LESSON, "BoosterButton0", 8, {{320, 480}, IN_GERMAN}},
    {8, "TutorialOverlayBoosterTractorSymbol", "BoosterButton1", 1, {{1280, 720}, IN_RUSSIAN}},
    {8, "TutorialOverlayBoosterTractorSymbol", "BoosterButton1", 4, {{540, 960}, IN_ENGLISH}},
};
} // namespace

// Level 5's shovel lesson, or level 8's tractor lesson, stands; the shovel's confirm panel opens
// (on level 5 with the lesson's next step on it) and is cancelled twice in quick succession. The
// panel stands until it has left the window: no lesson shows from the first Cancel until then, and
// the level's lesson comes back only after, its frame around its booster's button where that
// comes to rest.
TEST(GrellLessonWithItsScreen, ADoubleCancelLeavesTheLessonBehindThePanelUntilItHasGone)
{
    for (const SDoubleCancelRun& c : DOUBLE_CANCEL_RUNS)
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.apart) + " frames apart, " +
                     Described(c.run));
        const SSize& size = c.run.size;
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
        const int cancel = 510;
        const std::string script = "1 log \"Tutorial \"\n" + INTO_NEXT_LEVEL +
                                   "390 watch lesson_plate\n390 watch CancelButton\n400 tap BoosterButton0\n" +
                                   std::to_string(cancel) + " tap CancelButton\n" + std::to_string(cancel + c.apart) +
                                   " tap CancelButton\n600 box frame\n600 box " + c.target + "\n600 texts\n";
        const SRun run = RunGrell(folder, GRELL_RES_DIR,
                                  "--headless --offline --seed 1 --frames 601" + WindowArguments(size) + " --input " +
                                      folder.Write("input.txt", script),
                                  c.run.language);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::vector<SWatched> panel = Watched(run.output, "CancelButton");
        const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
        ASSERT_TRUE(Inside(WatchedAt(panel, cancel), size)) << "no panel to cancel\n" << run.output;
        // The frame from which the panel is out of the window.
        int gone = 0;
        for (const SWatched& entry : panel)
        {
            if (entry.frame > cancel && Gone(entry.box, size))
            {
                gone = entry.frame;
                break;
            }
        }
        ASSERT_NE(gone, 0) << "the panel did not leave\n" << run.output;
        const int back = FirstShownIn(plate, cancel + 2, 600);
        ASSERT_NE(back, 0) << "no lesson came back\n" << run.output;
        EXPECT_GE(back, gone) << "a lesson came back at frame " << back << " over the panel, gone at " << gone;
        const SBox frame = BoxOf(run.output, "frame");
        const SBox target = BoxOf(run.output, c.target);
        ASSERT_TRUE(Inside(target, size)) << Describe(target);
        ASSERT_TRUE(frame.found) << run.output;
        EXPECT_TRUE(frame.Holds(target) && frame.Width() < 1.5f * target.Width() &&
                    frame.Height() < 1.5f * target.Height())
            << "the frame " << Describe(frame) << " is not on " << c.target << " " << Describe(target);
        EXPECT_TRUE(Contains(TextsAfterBox(run.output, c.target, 1), std::string(" tutorial_") + c.lesson + "\n"))
            << run.output;
        EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    }
}
