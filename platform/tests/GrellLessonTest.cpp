// Lessons from the map as a player meets them: whatever a lesson used while it stood, the
// screens of its level answer after it, and no touch on its plate reaches a control under it.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

using namespace GrellSessionSupport;

namespace
{
// Menu, map, the next level's station and its dialog's Play, the goals banner cut short; the
// level's lessons at the start stand by frame 400.
const char INTO_NEXT_LEVEL[] = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n";
// Level 23 (seed 1, 540 x 960) from the frame given: the drop at (5, 6) down into a row of five
// suns, its one move.
std::string SwapOnLevel23(int frame)
{
    const auto at = [frame](int after, const char* rest) { return std::to_string(frame + after) + rest; };
    return at(0, " down 371 648\n") + at(2, " up 371 648\n") + at(10, " down 371 716\n") + at(12, " up 371 716\n");
}
const char HUNTER_LESSON[] = "tutorial_TutorialOverlayBoosterColourWipeSymbol\n";

// Level 23 with one move in a bundle copy, levels 1 to 22 won: the map opens it with its hunter
// lesson (winning level 22 brought a hunter).
std::string OneMoveLevel23(const TempFolder& folder, int port)
{
    const std::string level = LevelWithMoves(folder, 23, 1);
    if (level.empty() || !KeepLevelsWon(folder, 22))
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

namespace
{
// A lesson that ends at a touch of its text, as its level starts.
struct SPlateLessonCase
{
    const char* name;
    int level;
};

class GrellLessonPlate : public ::testing::TestWithParam<SPlateLessonCase>
{
};

const SPlateLessonCase PLATE_LESSON_CASES[] = {{"tractor", 8}, {"hunter", 23}};
} // namespace

// A tap on the lesson's text ends the lesson and picks no piece under it: the player dismissing
// the text has not started a move.
TEST_P(GrellLessonPlate, ATapOnTheTextEndsTheLessonAndPicksNoPiece)
{
    const SPlateLessonCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    const SRun run = Play(folder, GRELL_RES_DIR, 500,
                          "400 texts\n405 box lesson_plate\n410 tap lesson_plate\n450 box lesson_plate\n"
                          "450 box SelectionIconSymbol\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(BoxOf(run.output, "lesson_plate").found) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 2).found) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "SelectionIconSymbol").found) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonPlate, ::testing::ValuesIn(PLATE_LESSON_CASES),
                         [](const ::testing::TestParamInfo<SPlateLessonCase>& info) { return info.param.name; });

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
// A lesson that starts in the middle of its level while one of the level's panels is open.
struct SPanelCase
{
    const char* name;
    int level;
    // From the level's start (frame 280) to the panel's opening, the window resized to the
    // row's size on the way.
    std::string toPanel;
    // The panel's button that closes it, and the frame it is tapped at.
    const char* close;
    int closeAt;
    SSize size;
    // The lesson's scene; whether it ends by its button.
    const char* lesson;
    bool button;
    // How the quit after it ends the level: a level whose targets are met counts as won.
    const char* end = "failed";
    // Whether the level is the test board won by its one swap, with moves left for hero mode.
    bool heroBoard = false;
};

class GrellLessonUnderPanel : public ::testing::TestWithParam<SPanelCase>
{
};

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

// The panels, opened at a frame: the settings by the gear, their sound switched off at a later
// frame; the quit swipe by the back key.
std::string Gear(int frame, int soundAt)
{
    return std::to_string(frame) + " tap SettingsButton\n" + std::to_string(soundAt) + " tap button_green_0\n";
}
std::string Back(int frame) { return std::to_string(frame) + " key back\n"; }

// Levels 16 and 17 (seed 1, 540 x 960): the chameleon booster's lesson ended by its OK, then the
// first move, after which the rabbit comes and its lesson follows 1.8 s later.
std::string RabbitLevel(int level, const SSize& size, const std::string& panel)
{
    const std::string swap = level == 16 ? Swap(450, "236 581", "236 648") : Swap(450, "169 244", "169 311");
    return std::string("350 tap button_green\n") + swap + Resize(500, size) + panel;
}

// The level's swaps (seed 1, 540 x 960), then the window resized and the panel opened while the
// board plays the last one out: the panel opens as the next turn, and its lesson, begin.
std::string InTheCascade(const std::string& swaps, int resizeAt, const SSize& size, const std::string& panel)
{
    return swaps + Resize(resizeAt, size) + panel;
}

// Level 6 as the test board won by one swap (seed 1, 540 x 960): its plus-one lesson ended by its
// OK, then the winning swap; hero mode and its lesson begin as the board settles.
std::string HeroBoard(const SSize& size, const std::string& panel)
{
    return "370 tap button_green\n" + InTheCascade(Swap(450, "169 649", "169 716"), 465, size, panel);
}

const std::string LEVEL_1_TURN_2 = Swap(370, "236 379", "236 446");
const std::string LEVEL_1_TURN_3 = LEVEL_1_TURN_2 + Swap(610, "101 446", "101 379");
const std::string LEVEL_2_TURN_2 = Swap(370, "101 311", "101 244");
const std::string LEVEL_7_TURN_2 = Swap(370, "34 311", "101 311");
const std::string LEVEL_7_TURN_3 = LEVEL_7_TURN_2 + Swap(610, "169 244", "169 311");
const std::string LEVEL_12_TURN_2 = Swap(370, "34 244", "34 311");

const char SETTINGS[] = "button_back_to_game";
const char QUIT_SWIPE[] = "continue_button";

// Every lesson that can start in the middle of a level offline, and one row for each lesson at a
// level's start, with each panel the player can have opened just before: the rabbits' after a
// steal; those of a later turn and hero mode's, the gear touched while the board plays out the
// move before (the settings open as it settles) or the back key at the first frame it is taken,
// before the lesson comes.
const SPanelCase PANEL_CASES[] = {
    {"rabbit16Settings",
     16,
     RabbitLevel(16, {540, 960}, Gear(540, 600)),
     SETTINGS,
     700,
     {540, 960},
     "TutorialOverlayRabbit1Symbol",
     true},
    {"rabbit16QuitSwipe",
     16,
     RabbitLevel(16, {320, 480}, Back(540)),
     QUIT_SWIPE,
     700,
     {320, 480},
     "TutorialOverlayRabbit1Symbol",
     true},
    {"rabbit17Settings",
     17,
     RabbitLevel(17, {1280, 720}, Gear(540, 600)),
     SETTINGS,
     700,
     {1280, 720},
     "TutorialOverlayRabbit2Symbol",
     true},
    {"rabbit17QuitSwipe",
     17,
     RabbitLevel(17, {540, 960}, Back(540)),
     QUIT_SWIPE,
     700,
     {540, 960},
     "TutorialOverlayRabbit2Symbol",
     true},
    {"targets1Settings",
     1,
     InTheCascade(LEVEL_1_TURN_2, 385, {320, 480}, Gear(390, 600)),
     SETTINGS,
     700,
     {320, 480},
     "TutorialOverlayMatching2Symbol",
     false},
    {"targets1QuitSwipe",
     1,
     InTheCascade(LEVEL_1_TURN_2, 385, {540, 960}, Back(396)),
     QUIT_SWIPE,
     700,
     {540, 960},
     "TutorialOverlayMatching2Symbol",
     false},
    // The level's targets are met by its second swap.
    {"finalMove1Settings",
     1,
     InTheCascade(LEVEL_1_TURN_3, 625, {1280, 720}, Gear(630, 750)),
     SETTINGS,
     800,
     {1280, 720},
     "TutorialOverlayMatching3Symbol",
     false,
     "completed, 1 star"},
    {"finalMove1QuitSwipe",
     1,
     InTheCascade(LEVEL_1_TURN_3, 625, {320, 480}, Back(637)),
     QUIT_SWIPE,
     800,
     {320, 480},
     "TutorialOverlayMatching3Symbol",
     false,
     "completed, 1 star"},
    {"moveLimit2Settings",
     2,
     InTheCascade(LEVEL_2_TURN_2, 385, {540, 960}, Gear(390, 600)),
     SETTINGS,
     700,
     {540, 960},
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     false},
    {"moveLimit2QuitSwipe",
     2,
     InTheCascade(LEVEL_2_TURN_2, 385, {1280, 720}, Back(388)),
     QUIT_SWIPE,
     700,
     {1280, 720},
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     false},
    {"flower7Settings",
     7,
     InTheCascade(LEVEL_7_TURN_2, 385, {320, 480}, Gear(390, 600)),
     SETTINGS,
     700,
     {320, 480},
     "TutorialOverlayFlower2Symbol",
     false},
    {"flower7QuitSwipe",
     7,
     InTheCascade(LEVEL_7_TURN_2, 385, {540, 960}, Back(412)),
     QUIT_SWIPE,
     700,
     {540, 960},
     "TutorialOverlayFlower2Symbol",
     false},
    {"flower7Turn3Settings",
     7,
     InTheCascade(LEVEL_7_TURN_3, 625, {540, 960}, Gear(630, 750)),
     SETTINGS,
     800,
     {540, 960},
     "TutorialOverlayFlower3Symbol",
     false},
    {"flower7Turn3QuitSwipe",
     7,
     InTheCascade(LEVEL_7_TURN_3, 625, {1280, 720}, Back(628)),
     QUIT_SWIPE,
     800,
     {1280, 720},
     "TutorialOverlayFlower3Symbol",
     false},
    {"founts12Settings",
     12,
     InTheCascade(LEVEL_12_TURN_2, 385, {1280, 720}, Gear(390, 600)),
     SETTINGS,
     700,
     {1280, 720},
     "TutorialOverlayFounts2Symbol",
     false},
    {"founts12QuitSwipe",
     12,
     InTheCascade(LEVEL_12_TURN_2, 385, {320, 480}, Back(404)),
     QUIT_SWIPE,
     700,
     {320, 480},
     "TutorialOverlayFounts2Symbol",
     false},
    // The level is won; its quit counts as won.
    {"hero6Settings",
     6,
     HeroBoard({320, 480}, Gear(470, 860)),
     SETTINGS,
     900,
     {320, 480},
     "TutorialOverlayHeroModeSymbol",
     true,
     "completed, 1 star",
     true},
    {"hero6QuitSwipe",
     6,
     HeroBoard({1280, 720}, Back(475)),
     QUIT_SWIPE,
     900,
     {1280, 720},
     "TutorialOverlayHeroModeSymbol",
     true,
     "completed, 1 star",
     true},
    // Each lesson that comes as its level starts, the panel opened while the level's goals show.
    {"matching1AtStartSettings",
     1,
     Resize(283, {320, 480}) + Gear(285, 400),
     SETTINGS,
     500,
     {320, 480},
     "TutorialOverlayMatching1Symbol",
     false},
    {"shovel5AtStartQuitSwipe",
     5,
     Resize(283, {540, 960}) + Back(285),
     QUIT_SWIPE,
     500,
     {540, 960},
     "TutorialOverlayBoosterShovelSymbol",
     false},
    {"plusOne6AtStartSettings",
     6,
     Resize(283, {1280, 720}) + Gear(285, 400),
     SETTINGS,
     500,
     {1280, 720},
     "TutorialOverlayPlusOneMechanic1Symbol",
     true},
    {"flower7AtStartQuitSwipe",
     7,
     Resize(283, {320, 480}) + Back(285),
     QUIT_SWIPE,
     500,
     {320, 480},
     "TutorialOverlayFlower1Symbol",
     false},
    {"tractor8AtStartSettings",
     8,
     Resize(283, {540, 960}) + Gear(285, 400),
     SETTINGS,
     500,
     {540, 960},
     "TutorialOverlayBoosterTractorSymbol",
     false},
    {"eggs9AtStartQuitSwipe",
     9,
     Resize(283, {1280, 720}) + Back(285),
     QUIT_SWIPE,
     500,
     {1280, 720},
     "TutorialOverlayEggs1Symbol",
     true},
    {"chameleon10AtStartSettings",
     10,
     Resize(283, {320, 480}) + Gear(285, 400),
     SETTINGS,
     500,
     {320, 480},
     "TutorialOverlayChameleonBoosterSymbol",
     true},
    {"founts12AtStartQuitSwipe",
     12,
     Resize(283, {540, 960}) + Back(285),
     QUIT_SWIPE,
     500,
     {540, 960},
     "TutorialOverlayFounts1Symbol",
     false},
    {"plusOneGiver13AtStartSettings",
     13,
     Resize(283, {1280, 720}) + Gear(285, 400),
     SETTINGS,
     500,
     {1280, 720},
     "TutorialOverlayBoosterPlusOneGiverSymbol",
     false},
    {"grumpy15AtStartQuitSwipe",
     15,
     Resize(283, {320, 480}) + Back(285),
     QUIT_SWIPE,
     500,
     {320, 480},
     "TutorialOverlayGrumpyTuberkinsSymbol",
     false},
    {"hunter23AtStartSettings",
     23,
     Resize(283, {540, 960}) + Gear(285, 400),
     SETTINGS,
     500,
     {540, 960},
     "TutorialOverlayBoosterColourWipeSymbol",
     false},
};
} // namespace

// A lesson that starts while a panel of its level is open waits for the panel to close: the
// panel's controls answer and close it, then the lesson shows, inside the window, and ends as it
// asks; the settings and their quit swipe end the level after it.
TEST_P(GrellLessonUnderPanel, TheLessonWaitsForThePanelsClose)
{
    const SPanelCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    std::string bundle = GRELL_RES_DIR;
    if (c.heroBoard)
    {
        std::string board = ReadAll(LEVELS + "won/level1.json");
        const std::string oneTurn = "\"numberOfTurns\": 1,";
        ASSERT_TRUE(Contains(board, oneTurn));
        board.replace(board.find(oneTurn), oneTurn.size(), "\"numberOfTurns\": 5,");
        bundle = MakeBundleWithLevels(folder, ClosedPort(), {{c.level, folder.Write("board.json", board)}});
    }
    const std::string close = c.close;
    const auto at = [&c](int after) { return std::to_string(c.closeAt + after) + " "; };
    const std::string script = c.toPanel + at(-10) + "box " + close + "\n" + at(-10) + "box lesson_plate\n" + at(0) +
                               "tap " + close + "\n" + at(100) + "texts\n" + at(100) + "box " + close + "\n" + at(100) +
                               "box lesson_plate\n" + at(100) + "box button_green\n" +
                               (c.button ? at(110) + "tap button_green\n" : "") + at(200) + "tap SettingsButton\n" +
                               at(260) + "tap button_green_3\n" + at(330) + "texts\n" + at(340) + "tap quit_button\n";
    const SRun run = RunGrell(folder, bundle,
                              "--headless --offline --seed 1 --frames " + std::to_string(c.closeAt + 400) +
                                  " --input " + folder.Write("input.txt", std::string(INTO_NEXT_LEVEL) + script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(BoxOf(run.output, close, 1).found) << "the panel is not up before its close\n" << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 1).found) << "the lesson stands over the panel";
    EXPECT_FALSE(BoxOf(run.output, close, 2).found) << "the panel did not close";
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 2), c.size)) << Describe(BoxOf(run.output, "lesson_plate", 2));
    EXPECT_TRUE(Contains(run.output, std::string(" tutorial_") + c.lesson)) << run.output;
    if (c.button)
    {
        EXPECT_TRUE(Inside(BoxOf(run.output, "button_green", 1), c.size))
            << Describe(BoxOf(run.output, "button_green", 1));
    }
    if (close == "button_back_to_game")
    {
        EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat"), "\"sound\":false"))
            << KeptText(folder, "AudioSettings.dat");
    }
    EXPECT_EQ(1, Occurrences(run.output, " switcher.quit.title\n")) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.level) + " " + c.end + "\n")) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonUnderPanel, ::testing::ValuesIn(PANEL_CASES),
                         [](const ::testing::TestParamInfo<SPanelCase>& info) { return info.param.name; });

namespace
{
class GrellLessonBossDialog : public ::testing::TestWithParam<const char*>
{
};
} // namespace

// Level 4's difficulty dialog left without a choice, by its cross or the back key, while its
// power-ups lesson stands: the lesson goes with it, the map and the level's dialog stand clear,
// and the boss's lessons come again with the dialog.
TEST_P(GrellLessonBossDialog, LeavingTheDialogEndsItsLessons)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 3));
    const std::string script = std::string("80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n"
                                           "300 tap button_green\n390 box lesson_plate\n400 ") +
                               GetParam() +
                               "\n480 box lesson_plate\n500 tap MapGlow\n570 box lesson_plate\n580 tap PlayButton\n"
                               "660 texts\n";
    const SRun run =
        RunGrell(folder, GRELL_RES_DIR,
                 "--headless --offline --seed 1 --frames 700 --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(BoxOf(run.output, "lesson_plate", 1).found) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 2).found) << "over the map";
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 3).found) << "over the level's dialog";
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlaySoftCurrencySymbol\n")) << "not again with the dialog\n"
                                                                                       << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonBossDialog,
                         ::testing::Values("tap BossPreLevelInfoDialogView/CloseButton", "key back"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param).rfind("key", 0) == 0 ? "back" : "cross"; });

namespace
{
// A dialog of the shell opened from the top bar while one of level 4's difficulty-dialog lessons
// stands (levels 1 to 3 won): "No network" offline, the shop online; and a way out of it.
struct SShellDialogCase
{
    const char* name;
    // The coins lesson stands; otherwise its OK was tapped and the power-ups lesson stands.
    bool coins;
    bool online;
    // The top bar's "+".
    const char* plus;
    // The dialog's cross: its box shows the dialog on screen.
    const char* cross;
    // From frame 400, what leaves the dialog.
    const char* wayOut;
};

class GrellLessonUnderShellDialog : public ::testing::TestWithParam<SShellDialogCase>
{
};

const char COINS_LESSON[] = " tutorial_TutorialOverlaySoftCurrencySymbol\n";
const char POWER_UPS_LESSON[] = " tutorial_TutorialOverlayBossPowerUpsSymbol\n";
const char NO_NETWORK_CROSS[] = "FacebookConnexionView/CloseButton";

const SShellDialogCase SHELL_DIALOG_CASES[] = {
    {"coinsNoNetworkCross", true, false, "AddSoftCurrencyInputButton", NO_NETWORK_CROSS,
     "400 tap FacebookConnexionView/CloseButton\n"},
    {"coinsNoNetworkBack", true, false, "AddHardCurrencyInputButton", NO_NETWORK_CROSS, "400 key back\n"},
    {"powerUpsNoNetworkBack", false, false, "AddSoftCurrencyInputButton", NO_NETWORK_CROSS, "400 key back\n"},
    // The gold bars bought: the store's wait, then the purchase's outcome, whose Continue closes
    // it and the shop.
    {"coinsShopBuy", true, true, "AddHardCurrencyInputButton", "button_close",
     "400 tap button_buy\n500 tap button_continue\n"},
    {"powerUpsShopCross", false, true, "AddSoftCurrencyInputButton", "button_close", "400 tap button_close\n"},
};
} // namespace

// While a lesson of level 4's difficulty dialog stands, the top bar's "+" opens a dialog of the
// shell over it: the lesson steps behind the dialog, whose every control answers; whichever way
// the dialog is left, the lesson comes back whole and answers (the coins lesson's OK ends it and
// the power-ups lesson follows, which the choice ends), and nothing of it goes into the level.
TEST_P(GrellLessonUnderShellDialog, TheLessonWaitsBehindTheDialogAndComesBackWhole)
{
    const SShellDialogCase& c = GetParam();
    std::unique_ptr<TestBackend> backend;
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 3));
    std::string bundle = GRELL_RES_DIR;
    std::string arguments = "--headless --seed 1 --frames 810";
    if (c.online)
    {
        backend = std::make_unique<TestBackend>();
        ASSERT_NE(backend->Port(), 0);
        bundle = MakeBundle(folder, backend->Port());
    }
    else
        arguments += " --offline";
    const std::string cross = c.cross;
    const std::string script = std::string("80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n") +
                               (c.coins ? "" : "290 tap button_green\n") + "300 tap " + c.plus + "\n390 box " + cross +
                               "\n390 box lesson_plate\n" + c.wayOut + "590 box " + cross +
                               "\n590 box lesson_plate\n590 texts\n" +
                               (c.coins ? "600 tap button_green\n680 texts\n" : "") +
                               "700 tap boss_difficulty_button_1\n800 texts\n800 box lesson_plate\n";
    const SRun run = RunGrell(folder, bundle, arguments + " --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, cross, 1), SSize{540, 960})) << "the dialog is not up\n" << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 1).found) << "the lesson stands over the dialog";
    EXPECT_FALSE(BoxOf(run.output, cross, 2).found) << "the dialog stays open";
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 2), SSize{540, 960}))
        << "the lesson is not back whole: " << Describe(BoxOf(run.output, "lesson_plate", 2));
    // Each lesson's text once, when it stands after the dialog (the power-ups lesson after the
    // coins lesson's OK): never in the level.
    EXPECT_EQ(c.coins ? 1 : 0, Occurrences(run.output, COINS_LESSON)) << run.output;
    EXPECT_EQ(1, Occurrences(run.output, POWER_UPS_LESSON)) << run.output;
    EXPECT_TRUE(Contains(run.output, " switcher.goal.title\n")) << "the level did not start\n" << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 3).found) << "a lesson plate in the level";
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "modal layer")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonUnderShellDialog, ::testing::ValuesIn(SHELL_DIALOG_CASES),
                         [](const ::testing::TestParamInfo<SShellDialogCase>& info) { return info.param.name; });

namespace
{
// Level 2 as the test board won by its one swap, from the map with level 1 won: its dialog's Play
// at frame 220, the goals banner cut short, the swap, and the success dialog closed at 1250; back
// on the map the portrait flies to level 3 and the gold-bars lesson comes.
const char WIN_LEVEL_TWO[] =
    "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 down 270 100\n281 up 270 100\n"
    "370 down 169 649\n372 up 169 649\n380 down 169 716\n382 up 169 716\n"
    "1250 tap CloseButton\n";
const char GOLD_BARS_LESSON[] = " tutorial_TutorialOverlayHardCurrencySymbol\n";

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

// Where the back key leaves the map after level 2's win.
struct SGoldBarsCase
{
    const char* name;
    const char* back;
    // The lesson stands when the key is pressed.
    bool standing;
};

class GrellLessonGoldBars : public ::testing::TestWithParam<SGoldBarsCase>
{
};

const SGoldBarsCase GOLD_BARS_CASES[] = {
    {"whileItStands", "1560 box lesson_plate\n1570 key back\n", true},
    // The portrait on its way from level 2 to level 3.
    {"duringTheProgression", "1300 key back\n", false},
};
} // namespace

// Level 2 won, the back key on the map while the gold-bars lesson stands, or during the
// progression that brings it: the main menu comes without the lesson, which is not stored as
// done. The menu's Play, and a new start of the game, bring the lesson again, until its OK.
TEST_P(GrellLessonGoldBars, TheBackKeyOnTheMapLosesNoLesson)
{
    const SGoldBarsCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 1));
    const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{2, LEVELS + "won/level1.json"}});
    const std::string first =
        std::string(WIN_LEVEL_TWO) + c.back + "1640 texts\n1650 tap PlayButton\n1750 box lesson_plate\n";
    const SRun run = RunGrell(
        folder, bundle, "--headless --offline --seed 1 --frames 1760 --input " + folder.Write("first.txt", first));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Contains(run.output, "level 2 completed, ")) << run.output;
    if (c.standing)
    {
        EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate"), SSize{540, 960})) << "no lesson before the key";
    }
    EXPECT_TRUE(Contains(run.output, " menu.play\n")) << "the main menu did not come\n" << run.output;
    EXPECT_EQ(0, Occurrences(run.output, GOLD_BARS_LESSON)) << "the lesson stands over the main menu";
    EXPECT_TRUE(Inside(LastBoxOf(run.output, "lesson_plate"), SSize{540, 960})) << "not again with the map";
    EXPECT_FALSE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 4))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;

    const SRun again = RunGrell(
        folder, bundle,
        "--headless --offline --seed 1 --frames 260 --input " +
            folder.Write(
                "again.txt",
                "80 tap PlayButton\n180 box lesson_plate\n180 texts\n190 tap button_green\n250 box lesson_plate\n"));
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_TRUE(Inside(BoxOf(again.output, "lesson_plate", 1), SSize{540, 960})) << "not again after a new start";
    EXPECT_TRUE(Contains(again.output, GOLD_BARS_LESSON)) << again.output;
    EXPECT_FALSE(BoxOf(again.output, "lesson_plate", 2).found) << "its OK did not end it";
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 4))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_FALSE(Contains(again.errors, "; nothing tapped")) << again.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonGoldBars, ::testing::ValuesIn(GOLD_BARS_CASES),
                         [](const ::testing::TestParamInfo<SGoldBarsCase>& info) { return info.param.name; });

// No lives and gold bars to buy them (levels 1 to 3 won, offline): the lives lesson stands as the
// map starts, and the top bar's lives "+" brings "No network" over it. The lesson steps behind
// the dialog, which the back key closes; it comes back whole, and its OK ends it and stores it.
TEST(GrellLesson, TheLivesLessonOnTheMapWaitsBehindNoNetwork)
{
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 3));
    ASSERT_TRUE(Keep(folder, "lifedto.dat",
                     "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                         ",\"lives\":0,\"timeToNextRegeneration\":1800,\"immortal\":false}"));
    ASSERT_TRUE(Keep(folder, "virtual-currency.dat",
                     "{\"fileVersion\":1,\"hardCurrencyAmount\":20,\"softCurrencyAmount\":100,"
                     "\"softCurrencyOfflineDelta\":0}"));
    const char* const script = "80 tap PlayButton\n190 tap AddLivesInputButton\n"
                               "270 box FacebookConnexionView/CloseButton\n270 box lesson_plate\n280 key back\n"
                               "360 box FacebookConnexionView/CloseButton\n360 box lesson_plate\n360 texts\n"
                               "370 tap button_green\n430 box lesson_plate\n";
    const SRun run = RunGrell(folder, GRELL_RES_DIR,
                              std::string("--headless --offline --seed 1 --frames 440 --input ") +
                                  folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "FacebookConnexionView/CloseButton", 1), SSize{540, 960})) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 1).found) << "the lesson stands over the dialog";
    EXPECT_FALSE(BoxOf(run.output, "FacebookConnexionView/CloseButton", 2).found) << "the dialog stays open";
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 2), SSize{540, 960})) << "the lesson is not back";
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayBuyMoreLivesSymbol\n")) << run.output;
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", 3).found) << "its OK did not end it";
    EXPECT_TRUE(HoldsGroup(KeptText(folder, "TutorialProgression.dat"), 32))
        << KeptText(folder, "TutorialProgression.dat");
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

namespace
{
// A lesson as its level starts that waits for a move, at a window size.
struct SMoveLessonCase
{
    const char* name;
    int level;
    SSize size;
};

class GrellLessonText : public ::testing::TestWithParam<SMoveLessonCase>
{
};

const SMoveLessonCase MOVE_LESSON_CASES[] = {
    {"level1", 1, {320, 480}}, {"level7", 7, {540, 960}}, {"level12", 12, {1280, 720}}, {"level15", 15, {540, 960}}};
} // namespace

// A tap on the text of a lesson that waits for a move is the lesson's: it picks no piece under
// it, so the next tap elsewhere makes no move, and the lesson stands.
TEST_P(GrellLessonText, ATapOnTheTextPicksNoPiece)
{
    const SMoveLessonCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    const SRun run = RunGrell(folder, GRELL_RES_DIR,
                              "--headless --offline --seed 1 --frames 460 -w " + std::to_string(c.size.width) + " -h " +
                                  std::to_string(c.size.height) + " --input " +
                                  folder.Write("input.txt", std::string(INTO_NEXT_LEVEL) +
                                                                "400 box lesson_plate\n410 tap lesson_plate\n"
                                                                "450 box lesson_plate\n450 box SelectionIconSymbol\n"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", 1), c.size)) << run.output;
    EXPECT_TRUE(BoxOf(run.output, "lesson_plate", 2).found) << "the lesson ended at a tap";
    EXPECT_FALSE(BoxOf(run.output, "SelectionIconSymbol").found) << run.output;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonText, ::testing::ValuesIn(MOVE_LESSON_CASES),
                         [](const ::testing::TestParamInfo<SMoveLessonCase>& info) { return info.param.name; });
