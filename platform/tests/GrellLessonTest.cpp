// Lessons from the map as a player meets them: whatever a lesson used while it stood, the
// screens of its level answer after it, and no touch on its plate reaches a control under it.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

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
// A panel of the level screen as a player opens and leaves it: the script action that opens it (a
// tap on a named object, or a key), the object whose box shows it on screen, and whether it holds
// the sound and music switches.
struct SPanel
{
    const char* open;
    const char* shown;
    bool switches;
};

const SPanel SETTINGS{"tap SettingsButton", "button_back_to_game", true};
const SPanel QUIT_SWIPE{"key back", "continue_button", false};

// A way out of a panel: script lines whose frames count from the first ("0 key back"), the last
// one closing the last panel; whether it leaves the level, so that its lesson never shows.
struct SWayOut
{
    std::string lines;
    int length;
    bool quits;
};

const SWayOut SETTINGS_BUTTON{"0 tap button_back_to_game\n", 0, false};
const SWayOut SWIPE_BUTTON{"0 tap continue_button\n", 0, false};
const SWayOut BACK_KEY{"0 key back\n", 0, false};
// The settings' "Quit level", then the quit swipe it brings: its "Play on", the back key, or Quit.
const SWayOut QUIT_THEN_PLAY_ON{"0 tap button_green_3\n70 tap continue_button\n", 70, false};
const SWayOut QUIT_THEN_BACK{"0 tap button_green_3\n70 key back\n", 70, false};
const SWayOut QUIT_THEN_QUIT{"0 tap button_green_3\n70 tap quit_button\n", 70, true};
const SWayOut SWIPE_QUIT{"0 tap quit_button\n", 0, true};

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

// Levels 16 and 17 (seed 1, 540 x 960): the chameleon booster's lesson ended by its OK, then the
// first move, after which the rabbit comes and its lesson follows 1.8 s later.
std::string RabbitLevel(int level, const SSize& size)
{
    const std::string swap = level == 16 ? Swap(450, "236 581", "236 648") : Swap(450, "169 244", "169 311");
    return std::string("350 tap button_green\n") + swap + Resize(500, size);
}

// Level 6 as the test board won by one swap (seed 1, 540 x 960): its plus-one lesson ended by its
// OK, then the winning swap; hero mode and its lesson begin as the board settles.
std::string HeroBoard(const SSize& size)
{
    return "370 tap button_green\n" + Swap(450, "169 649", "169 716") + Resize(465, size);
}

const std::string LEVEL_1_TURN_2 = Swap(370, "236 379", "236 446");
const std::string LEVEL_1_TURN_3 = LEVEL_1_TURN_2 + Swap(610, "101 446", "101 379");
const std::string LEVEL_2_TURN_2 = Swap(370, "101 311", "101 244");
const std::string LEVEL_7_TURN_2 = Swap(370, "34 311", "101 311");
const std::string LEVEL_7_TURN_3 = LEVEL_7_TURN_2 + Swap(610, "169 244", "169 311");
const std::string LEVEL_12_TURN_2 = Swap(370, "34 244", "34 311");

// When a panel opens against its lesson's trigger.
enum EPanelOrder
{
    // Whole on screen before the lesson comes.
    PANEL_UP_BEFORE,
    // Opened by a touch queued while the board plays: as the turn, and its lesson, begin.
    PANEL_WITH_TRIGGER,
    // Asked for before the trigger (the gear or the back key while the level's goals show, the back
    // key while the board plays out the move before, either as the winning swap brings hero mode)
    // and opened as the board settles, a few frames after it: the lesson, told of it, waits.
    PANEL_HELD,
};

// A lesson that comes while a panel of its level is open, the panel left one way, then the lesson's
// own step.
struct SPanelCase
{
    const char* name;
    int level;
    SSize size;
    // From the level's dialog (frame 220): the moves before, the window resized to the row's size.
    std::string toPanel;
    const SPanel* panel;
    int openAt;
    const SWayOut* wayOut;
    int closeAt;
    // The lesson's scene and its own step, from the frame it stands.
    const char* lesson;
    std::string end;
    EPanelOrder order;
    // How the level ends when the way out leaves it: a level whose targets are met counts as won.
    const char* result = "failed";
    // Whether the level is the test board won by its one swap, with moves left for hero mode.
    bool heroBoard = false;
};

// A failing row is named, not dumped.
void PrintTo(const SPanelCase& c, std::ostream* out) { *out << c.name; }

class GrellLessonUnderPanel : public ::testing::TestWithParam<SPanelCase>
{
};

// The lessons that can come in the middle of a level offline while a panel is open, each way out of
// each panel once: the rabbits' after a steal, with either panel up before; those of a later turn
// with the settings opened by the gear touched while the board plays out the move before.
const SPanelCase PANEL_CASES[] = {
    {"rabbit16SettingsButton",
     16,
     {540, 960},
     RabbitLevel(16, {540, 960}),
     &SETTINGS,
     520,
     &SETTINGS_BUTTON,
     640,
     "TutorialOverlayRabbit1Symbol",
     OK,
     PANEL_UP_BEFORE},
    {"rabbit16QuitSwipeBack",
     16,
     {320, 480},
     RabbitLevel(16, {320, 480}),
     &QUIT_SWIPE,
     530,
     &BACK_KEY,
     640,
     "TutorialOverlayRabbit1Symbol",
     OK,
     PANEL_UP_BEFORE},
    {"rabbit17SettingsBack",
     17,
     {1280, 720},
     RabbitLevel(17, {1280, 720}),
     &SETTINGS,
     520,
     &BACK_KEY,
     640,
     "TutorialOverlayRabbit2Symbol",
     OK,
     PANEL_UP_BEFORE},
    {"rabbit17QuitSwipeButton",
     17,
     {540, 960},
     RabbitLevel(17, {540, 960}),
     &QUIT_SWIPE,
     530,
     &SWIPE_BUTTON,
     640,
     "TutorialOverlayRabbit2Symbol",
     OK,
     PANEL_UP_BEFORE},
    {"rabbit17QuitSwipeQuit",
     17,
     {320, 480},
     RabbitLevel(17, {320, 480}),
     &QUIT_SWIPE,
     530,
     &SWIPE_QUIT,
     640,
     "TutorialOverlayRabbit2Symbol",
     OK,
     PANEL_UP_BEFORE},
    {"targets1SettingsButton",
     1,
     {320, 480},
     LEVEL_1_TURN_2 + Resize(385, {320, 480}),
     &SETTINGS,
     390,
     &SETTINGS_BUTTON,
     540,
     "TutorialOverlayMatching2Symbol",
     SwapStep("101 446", "101 379"),
     PANEL_WITH_TRIGGER},
    // The level's targets are met by its second swap.
    {"finalMove1SettingsQuit",
     1,
     {1280, 720},
     LEVEL_1_TURN_3 + Resize(625, {1280, 720}),
     &SETTINGS,
     630,
     &QUIT_THEN_QUIT,
     780,
     "TutorialOverlayMatching3Symbol",
     "",
     PANEL_WITH_TRIGGER,
     "completed, 1 star"},
    {"moveLimit2SettingsBack",
     2,
     {540, 960},
     LEVEL_2_TURN_2,
     &SETTINGS,
     390,
     &BACK_KEY,
     600,
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     SwapStep("169 649", "236 649"),
     PANEL_WITH_TRIGGER},
    {"flower7SettingsQuitPlayOn",
     7,
     {320, 480},
     LEVEL_7_TURN_2 + Resize(385, {320, 480}),
     &SETTINGS,
     390,
     &QUIT_THEN_PLAY_ON,
     600,
     "TutorialOverlayFlower2Symbol",
     SwapStep("169 244", "169 311"),
     PANEL_WITH_TRIGGER},
    {"flower7Turn3SettingsQuitBack",
     7,
     {540, 960},
     LEVEL_7_TURN_3,
     &SETTINGS,
     630,
     &QUIT_THEN_BACK,
     780,
     "TutorialOverlayFlower3Symbol",
     SwapStep("101 649", "34 649"),
     PANEL_WITH_TRIGGER},
    // The window resized while the lesson waits: it shows laid out for the size it comes to.
    {"founts12SettingsResizedButton",
     12,
     {1280, 720},
     LEVEL_12_TURN_2 + Resize(480, {1280, 720}),
     &SETTINGS,
     390,
     &SETTINGS_BUTTON,
     540,
     "TutorialOverlayFounts2Symbol",
     SwapStep("304 379", "304 311"),
     PANEL_WITH_TRIGGER},
};

// The id of the lesson whose scene a "Tutorial ID: SCENE waits ..." line names; 0 without one.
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

// The same for the panels asked for before the lesson's trigger and held until the board settles:
// at the level's start, at a later turn, as the winning swap brings hero mode.
const SPanelCase PANEL_CASES_HELD[] = {
    {"matching1AtStartSettingsButton",
     1,
     {320, 480},
     Resize(250, {320, 480}),
     &SETTINGS,
     255,
     &SETTINGS_BUTTON,
     420,
     "TutorialOverlayMatching1Symbol",
     SwapStep("236 379", "236 446"),
     PANEL_HELD},
    {"shovel5AtStartQuitSwipeBack",
     5,
     {540, 960},
     "",
     &QUIT_SWIPE,
     255,
     &BACK_KEY,
     420,
     "TutorialOverlayBoosterShovelSymbol",
     "0 tap BoosterButton0\n",
     PANEL_HELD},
    {"plusOne6AtStartSettingsQuitPlayOn",
     6,
     {1280, 720},
     Resize(250, {1280, 720}),
     &SETTINGS,
     255,
     &QUIT_THEN_PLAY_ON,
     420,
     "TutorialOverlayPlusOneMechanic1Symbol",
     OK,
     PANEL_HELD},
    {"flower7AtStartQuitSwipeButton",
     7,
     {320, 480},
     Resize(250, {320, 480}),
     &QUIT_SWIPE,
     255,
     &SWIPE_BUTTON,
     420,
     "TutorialOverlayFlower1Symbol",
     SwapStep("34 311", "101 311"),
     PANEL_HELD},
    {"tractor8AtStartSettingsBack",
     8,
     {540, 960},
     "",
     &SETTINGS,
     255,
     &BACK_KEY,
     420,
     "TutorialOverlayBoosterTractorSymbol",
     "0 tap lesson_plate\n",
     PANEL_HELD},
    {"eggs9AtStartQuitSwipeButton",
     9,
     {1280, 720},
     Resize(250, {1280, 720}),
     &QUIT_SWIPE,
     255,
     &SWIPE_BUTTON,
     420,
     "TutorialOverlayEggs1Symbol",
     OK,
     PANEL_HELD},
    {"chameleon10AtStartSettingsQuitBack",
     10,
     {320, 480},
     Resize(250, {320, 480}),
     &SETTINGS,
     255,
     &QUIT_THEN_BACK,
     420,
     "TutorialOverlayChameleonBoosterSymbol",
     OK,
     PANEL_HELD},
    {"founts12AtStartQuitSwipeBack",
     12,
     {540, 960},
     "",
     &QUIT_SWIPE,
     255,
     &BACK_KEY,
     420,
     "TutorialOverlayFounts1Symbol",
     SwapStep("34 244", "34 311"),
     PANEL_HELD},
    {"plusOneGiver13AtStartSettingsButton",
     13,
     {1280, 720},
     Resize(250, {1280, 720}),
     &SETTINGS,
     255,
     &SETTINGS_BUTTON,
     420,
     "TutorialOverlayBoosterPlusOneGiverSymbol",
     "0 tap BoosterButton2\n",
     PANEL_HELD},
    {"grumpy15AtStartQuitSwipeQuit",
     15,
     {320, 480},
     Resize(250, {320, 480}),
     &QUIT_SWIPE,
     255,
     &SWIPE_QUIT,
     420,
     "TutorialOverlayGrumpyTuberkinsSymbol",
     "",
     PANEL_HELD},
    {"hunter23AtStartSettingsQuit",
     23,
     {540, 960},
     "",
     &SETTINGS,
     255,
     &QUIT_THEN_QUIT,
     420,
     "TutorialOverlayBoosterColourWipeSymbol",
     "",
     PANEL_HELD},
    {"targets1QuitSwipeButton",
     1,
     {540, 960},
     LEVEL_1_TURN_2,
     &QUIT_SWIPE,
     396,
     &SWIPE_BUTTON,
     540,
     "TutorialOverlayMatching2Symbol",
     SwapStep("101 446", "101 379"),
     PANEL_HELD},
    {"moveLimit2QuitSwipeBack",
     2,
     {320, 480},
     LEVEL_2_TURN_2 + Resize(385, {320, 480}),
     &QUIT_SWIPE,
     388,
     &BACK_KEY,
     600,
     "TutorialOverlayTargetsAndMoveLimitSymbol",
     SwapStep("169 649", "236 649"),
     PANEL_HELD},
    {"founts12QuitSwipeQuit",
     12,
     {1280, 720},
     LEVEL_12_TURN_2 + Resize(385, {1280, 720}),
     &QUIT_SWIPE,
     404,
     &SWIPE_QUIT,
     540,
     "TutorialOverlayFounts2Symbol",
     "",
     PANEL_HELD},
    // The level is won: leaving it counts as won.
    {"hero6SettingsQuitPlayOn",
     6,
     {320, 480},
     HeroBoard({320, 480}),
     &SETTINGS,
     470,
     &QUIT_THEN_PLAY_ON,
     900,
     "TutorialOverlayHeroModeSymbol",
     OK,
     PANEL_HELD,
     "completed, 1 star",
     true},
    {"hero6QuitSwipeBack",
     6,
     {1280, 720},
     HeroBoard({1280, 720}),
     &QUIT_SWIPE,
     475,
     &BACK_KEY,
     900,
     "TutorialOverlayHeroModeSymbol",
     OK,
     PANEL_HELD,
     "completed, 1 star",
     true},
};

// A panel held until the board settles opens within these frames after the lesson's trigger.
const int HELD_PANEL_FRAMES = 10;

// What a run that watched "lesson_plate" and the object showing a panel, and printed the lessons'
// log lines ("log \"Tutorial \""), shows of a lesson that came while the panel was open: the panel
// opened before the lesson came (or, held past it, just after), whole inside the window by then (or,
// where it opens as the lesson comes, before its close at closeAt), the lesson waited, and no lesson
// plate stood at any frame from the first of the two to the frame the panel was left (closed).
void ExpectTheLessonWaited(const SRun& run, const std::string& panelShown, const std::string& lesson, const SSize& size,
                           int closeAt, int closed, bool upBeforeTrigger, bool heldPastTrigger = false)
{
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    const std::vector<SWatched> shown = Watched(run.output, panelShown);
    int came = LoggedAt(run.output, lesson + " waits");
    EXPECT_NE(came, 0) << "the lesson did not wait for the panel";
    if (came == 0)
        came = LoggedAt(run.output, lesson + " shows");
    ASSERT_NE(came, 0) << "the lesson never came\n" << run.output;
    int opened = 0;
    for (const SWatched& entry : shown)
    {
        if (opened == 0 && entry.box.found)
            opened = entry.frame;
    }
    EXPECT_TRUE(opened != 0 && opened <= came + (heldPastTrigger ? HELD_PANEL_FRAMES : 0))
        << "the panel opened at " << opened << ", the lesson came at " << came;
    const int up = FirstFrameInside(shown, size);
    EXPECT_NE(up, 0) << "the panel was never whole inside the window";
    EXPECT_LE(up, upBeforeTrigger ? came : closeAt) << "the panel was not up before the lesson came at " << came;
    const int from = heldPastTrigger ? came : opened;
    EXPECT_FALSE(WatchedAt(plate, from).found) << "a lesson stood as the panel opened";
    int plateUnderPanel = 0;
    for (const SWatched& entry : plate)
    {
        if (plateUnderPanel == 0 && entry.frame > from && entry.frame <= closed && entry.box.found)
            plateUnderPanel = entry.frame;
    }
    EXPECT_EQ(plateUnderPanel, 0) << "a lesson plate from frame " << plateUnderPanel << ", the panel open from "
                                  << opened << " to " << closed << ", the lesson come at " << came;
}

} // namespace

// A lesson that comes while a panel of its level is open waits for the panel's close: the panel is
// open before the lesson comes, whole inside the window, its switches answer and keep what they
// set, no lesson plate shows at any frame until the panel closes, then the lesson shows inside the
// window and ends by its own step; a way out that leaves the level leaves the lesson unseen.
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
    const SPanel& panel = *c.panel;
    const int closed = c.closeAt + c.wayOut->length;
    // The lesson stands once the screen has slid back.
    const int stands = closed + 40;
    // The goals banner is cut short unless the panel opens while it shows.
    std::string script = INTO_LEVEL + (c.openAt > 280 ? "280 tap GoalSwipeView\n" : "") +
                         "221 log \"Tutorial \"\n221 watch lesson_plate\n221 watch " + panel.shown + "\n" + c.toPanel +
                         std::to_string(c.openAt) + " " + panel.open + "\n";
    if (panel.switches)
        script += From(c.closeAt - 40, "0 tap button_green_0\n10 tap button_green_2\n");
    script += From(c.closeAt, c.wayOut->lines);
    int frames = stands + 100;
    if (!c.wayOut->quits)
    {
        script += From(stands, c.end);
        frames = stands + 80;
    }
    const SRun run = RunGrell(folder, bundle,
                              "--headless --offline --seed 1 --frames " + std::to_string(frames) + " --input " +
                                  folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;

    ExpectTheLessonWaited(run, panel.shown, c.lesson, c.size, c.closeAt, closed, c.order == PANEL_UP_BEFORE,
                          c.order == PANEL_HELD);
    const std::vector<SWatched> plate = Watched(run.output, "lesson_plate");
    EXPECT_FALSE(WatchedAt(Watched(run.output, panel.shown), stands).found) << "the panel did not close";
    const std::string done = "Tutorial " + std::to_string(LessonId(run.output, c.lesson)) + ": done";
    if (c.wayOut->quits)
    {
        EXPECT_EQ(LoggedAt(run.output, std::string(c.lesson) + " shows"), 0) << "the lesson showed as the level ended";
        EXPECT_EQ(LoggedAt(run.output, done), 0) << run.output;
        EXPECT_EQ(1, Occurrences(run.output, "level " + std::to_string(c.level) + " " + c.result + "\n")) << run.output;
    }
    else
    {
        EXPECT_GE(LoggedAt(run.output, std::string(c.lesson) + " shows"), closed);
        EXPECT_TRUE(Inside(WatchedAt(plate, stands), c.size)) << Describe(WatchedAt(plate, stands));
        EXPECT_GE(LoggedAt(run.output, done), stands) << "the lesson did not end by its own step\n" << run.output;
    }
    if (panel.switches)
    {
        EXPECT_TRUE(Contains(KeptText(folder, "AudioSettings.dat"), "\"sound\":false,\"music\":false"))
            << KeptText(folder, "AudioSettings.dat");
    }
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonUnderPanel, ::testing::ValuesIn(PANEL_CASES),
                         [](const ::testing::TestParamInfo<SPanelCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(GrellLessonsHeld, GrellLessonUnderPanel, ::testing::ValuesIn(PANEL_CASES_HELD),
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

namespace
{
// A lesson that starts, or stands, while the booster's confirm panel is chosen or up, and the way
// out of the panel.
struct SBoosterPanelCase
{
    const char* name;
    int level;
    SSize size;
    // From the map's Play on: what chooses the booster, last, at the frame given.
    std::string toPanel;
    int chosenAt;
    // The panel's way out, ending with the tap that closes it at the frame given.
    std::string wayOut;
    int closedAt;
    // The lesson's own step that ends it, and the group it stores.
    const char* end;
    int group;
};

class GrellLessonBehindBoosterPanel : public ::testing::TestWithParam<SBoosterPanelCase>
{
};

// A swap at 540 x 960 by two taps from the frame on: the cell at (x, y), then its neighbour.
std::string SwapCells(int frame, const char* from, const char* to)
{
    const auto at = [frame](int after) { return std::to_string(frame + after); };
    return at(0) + " down " + from + "\n" + at(2) + " up " + from + "\n" + at(10) + " down " + to + "\n" + at(12) +
           " up " + to + "\n";
}

// The tractor's and the hunter's lessons come as the level's goals go; the shovel is chosen while
// they show, before the lesson. The tractor's lesson ends as the tractor (the second button) is
// chosen, the hunter's at a tap on its plate. Level 16's rabbit lesson comes 1.8 s after the steal its first
// move brings (seed 1), its chameleon lesson ended first; the panel is opened before it comes.
const SBoosterPanelCase BOOSTER_PANEL_CASES[] = {
    {"tractor8Cancel",
     8,
     {540, 960},
     "250 tap BoosterButton0\n",
     250,
     "450 tap CancelButton\n",
     450,
     "tap BoosterButton1",
     10},
    {"hunter23BackKey",
     23,
     {320, 480},
     "245 size 320 480\n250 tap BoosterButton0\n",
     250,
     "420 key back\n",
     420,
     "tap lesson_plate",
     16},
    {"rabbit16Accept",
     16,
     {1280, 720},
     "280 tap GoalSwipeView\n350 tap button_green\n" + SwapCells(450, "236 581", "236 648") +
         "500 size 1280 720\n540 tap BoosterButton1\n",
     540,
     "640 tap AcceptButton\n",
     640,
     "tap button_green",
     33},
};
} // namespace

// A lesson that comes while a booster's confirm panel is chosen or up waits behind it: no plate
// from the choice until the panel closes, the panel's controls answer, and by each way out the
// lesson shows whole, then ends only by its own step and is stored as seen.
TEST_P(GrellLessonBehindBoosterPanel, TheLessonWaitsForThePanelsClose)
{
    const SBoosterPanelCase& c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, c.level - 1));
    std::string script = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n" + c.toPanel + c.wayOut;
    // Each frame of the first second after the choice, then every tenth up to the close.
    int plates = 0;
    for (int frame = c.chosenAt + 1; frame < c.closedAt; frame += frame < c.chosenAt + 60 ? 1 : 10, ++plates)
        script += std::to_string(frame) + " box lesson_plate\n";
    const auto at = [&c](int after) { return std::to_string(c.closedAt + after) + " "; };
    script += at(-5) + "box CancelButton\n" + at(-5) + "box AcceptButton\n" + at(80) + "box CancelButton\n" + at(80) +
              "box lesson_plate\n" + at(80) + "box TutorialPiecesSceneObject/frame\n" + at(90) + c.end + "\n" +
              at(120) + "box lesson_plate\n";
    const SRun run = RunGrell(folder, GRELL_RES_DIR,
                              "--headless --offline --seed 1 --frames " + std::to_string(c.closedAt + 121) +
                                  " --input " + folder.Write("input.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    for (int nth = 1; nth <= plates; ++nth)
        EXPECT_FALSE(BoxOf(run.output, "lesson_plate", nth).found)
            << "a plate while the panel is chosen or up, box " << nth << "\n"
            << run.output;
    EXPECT_TRUE(Inside(BoxOf(run.output, "CancelButton", 1), c.size)) << Describe(BoxOf(run.output, "CancelButton", 1));
    EXPECT_TRUE(Inside(BoxOf(run.output, "AcceptButton", 1), c.size)) << Describe(BoxOf(run.output, "AcceptButton", 1));
    // Slid out below the window.
    const SBox gone = BoxOf(run.output, "CancelButton", 2);
    EXPECT_TRUE(!gone.found || gone.top >= static_cast<float>(c.size.height)) << "the panel did not close";
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate", plates + 1), c.size))
        << "the lesson not whole after the close: " << Describe(BoxOf(run.output, "lesson_plate", plates + 1));
    // What it frames is in place: the boosters panel is back.
    EXPECT_TRUE(Inside(BoxOf(run.output, "TutorialPiecesSceneObject/frame"), c.size))
        << Describe(BoxOf(run.output, "TutorialPiecesSceneObject/frame"));
    EXPECT_FALSE(BoxOf(run.output, "lesson_plate", plates + 2).found) << "its own step did not end it";
    const std::string done = KeptText(folder, "TutorialProgression.dat");
    EXPECT_TRUE(HoldsGroup(done, c.group)) << done;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(GrellLessons, GrellLessonBehindBoosterPanel, ::testing::ValuesIn(BOOSTER_PANEL_CASES),
                         [](const ::testing::TestParamInfo<SBoosterPanelCase>& info) { return info.param.name; });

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
// back with the shovel still counted, no quit swipe opens, and the step stands as after Cancel.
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
    EXPECT_TRUE(Contains(run.output, " tutorial_TutorialOverlayBoosterShovelSymbolTuberkinSelection\n")) << run.output;
    EXPECT_TRUE(Inside(BoxOf(run.output, "lesson_plate"), SSize{540, 960})) << "the lesson's step did not stand";
    EXPECT_FALSE(Contains(run.output, " switcher.quit.title\n")) << "the quit swipe opened";
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
}
