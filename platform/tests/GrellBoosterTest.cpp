// Boosters that wait for a cell, used from the map as a player uses them: picked on the boosters
// panel, aimed on the board, confirmed on the panel that takes the boosters panel's place.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace GrellSessionSupport;

namespace
{
// Menu, map, the next level's station and its dialog's Play, the goals banner cut short.
const char INTO_NEXT_LEVEL[] = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n";

// The shovel and the tractor in the game's booster data: winning level 4 brings a shovel,
// winning level 7 a tractor.
const char SHOVEL[] = "\"typeId\":6106,";
const char TRACTOR[] = "\"typeId\":6109,";
// The clean grumpy, which the star of level 14 unlocks with one of it; level 15's panel holds it
// on its last button, the level's own booster.
const char CLEAN_GRUMPY[] = "\"typeId\":6102,";
const long long CLEAN_GRUMPY_HELD = 1;
const int CLEAN_GRUMPY_BUTTON = 4;

// language: the environment the run is started with ("LC_ALL=de_DE.UTF-8"), none for the machine's.
SRun Play(const TempFolder& folder, const SSize& size, int frames, const std::string& script, const std::string& shot,
          const std::string& language = std::string())
{
    const std::string input = folder.Write("input.txt", script);
    return RunGrell(folder, GRELL_RES_DIR,
                    "--headless --offline --seed 1 -w " + std::to_string(size.width) + " -h " +
                        std::to_string(size.height) + " --frames " + std::to_string(frames) + " --input " + input +
                        " --screenshot " + shot,
                    language);
}

// The confirm panel's three buttons stand whole inside the window, apart, each as large as a
// close cross at least (96 units of the column).
void ExpectConfirmPanelInPlace(const std::string& output, const SSize& size, int nth = 1)
{
    const float least = 96.0f * ColumnScale(size);
    std::vector<std::pair<std::string, SBox>> buttons;
    for (const char* name : {"AcceptButton", "CancelButton", "BoosterShowButton"})
    {
        const SBox box = BoxOf(output, name, nth);
        EXPECT_TRUE(Inside(box, size)) << name << " " << Describe(box) << " is not inside the window";
        EXPECT_GE(box.right - box.left, least) << name << " " << Describe(box) << " is too small to tap";
        EXPECT_GE(box.bottom - box.top, least * 0.6f) << name << " " << Describe(box) << " is too small to tap";
        for (const auto& [other, otherBox] : buttons)
            EXPECT_FALSE(Overlap(box, otherBox)) << name << " " << Describe(box) << " overlaps " << other;
        buttons.emplace_back(name, box);
    }
}

// The booster's amount in the kept booster data, -1 when it is not there.
long long KeptAmount(const TempFolder& folder, const char* booster, long long userId = 0)
{
    const std::string boosters = KeptText(folder, "boosters.dat", userId);
    const size_t at = boosters.find(booster);
    const size_t amount = boosters.find("\"amount\":", at);
    return at == std::string::npos || amount == std::string::npos ? -1 : std::atoll(boosters.c_str() + amount + 9);
}

// Pixels of a board cell (a margin inside its edges) that differ between two screenshots.
int CellDifference(SShot& first, SShot& second, const SSize& size, int column, int row)
{
    const float cell = 135.0f * ColumnScale(size);
    const float left = size.width * 0.5f + (column - 4) * cell;
    const float top = size.height * 0.5f + (row - 4) * cell;
    return DifferingPixels(first, second, static_cast<int>(left) + 2, static_cast<int>(top) + 2,
                           static_cast<int>(left + cell) - 2, static_cast<int>(top + cell) - 2);
}

// The share of a cell's middle that shows the cell's bare tile: 1 for a cell without a piece.
float BareShare(SShot& shot, const SSize& size, int column, int row)
{
    const float cell = 135.0f * ColumnScale(size);
    const int left = static_cast<int>(size.width * 0.5f + (column - 4) * cell);
    const int top = static_cast<int>(size.height * 0.5f + (row - 4) * cell);
    const unsigned char* tile = PixelAt(shot, left + 3, top + 3);
    const int margin = static_cast<int>(cell * 0.2f);
    int bare = 0;
    int all = 0;
    for (int y = top + margin; y < top + static_cast<int>(cell) - margin; ++y)
    {
        for (int x = left + margin; x < left + static_cast<int>(cell) - margin; ++x, ++all)
            bare += Near(PixelAt(shot, x, y), tile[0], tile[1], tile[2]) ? 1 : 0;
    }
    return all > 0 ? static_cast<float>(bare) / static_cast<float>(all) : 0.0f;
}

// The moves left (the "Turns" box the run printed) read as in the untouched level's screenshot.
void ExpectMovesAsInLevel(SShot& played, SShot& untouched, const std::string& output)
{
    const SBox moves = BoxOf(output, "Turns");
    ASSERT_TRUE(moves.found) << output;
    EXPECT_EQ(0, DifferingPixels(played, untouched, static_cast<int>(moves.left), static_cast<int>(moves.top),
                                 static_cast<int>(moves.right), static_cast<int>(moves.bottom)))
        << "a move was spent";
}

int Count(const std::string& text, const std::string& part) { return Occurrences(text, part); }

// The boxes a lesson is checked by at a frame: its frame and plate, the boosters panel's buttons
// and the info panel's counters.
std::string LessonBoxes(int frame)
{
    std::string script;
    for (std::string name :
         {"TutorialPiecesSceneObject/frame", "lesson_plate", "BoosterButton0", "BoosterButton1", "BoosterButton2",
          "BoosterButton3", "BoosterButton4", "ItemTarget1", "ItemTarget2", "ItemTarget3", "ItemTarget4", "Turns"})
        script += std::to_string(frame) + " box " + name + "\n";
    return script;
}

// The lesson boxed at its nth LessonBoxes frame frames the booster's button alone: the frame
// holds the button (a pixel for rounding) and no other button's centre.
void ExpectFramesButton(const std::string& output, int nth, int button)
{
    const SBox frame = BoxOf(output, "TutorialPiecesSceneObject/frame", nth);
    ASSERT_TRUE(frame.found) << output;
    for (int other = 0; other < 5; ++other)
    {
        const std::string name = "BoosterButton" + std::to_string(other);
        const SBox box = BoxOf(output, name, nth);
        if (other == button)
        {
            ASSERT_TRUE(box.found) << name << output;
            EXPECT_TRUE(frame.left <= box.left + 1.0f && frame.top <= box.top + 1.0f &&
                        frame.right >= box.right - 1.0f && frame.bottom >= box.bottom - 1.0f)
                << "frame " << Describe(frame) << " does not hold " << name << " " << Describe(box);
            continue;
        }
        if (!box.found)
            continue;
        const float x = (box.left + box.right) * 0.5f;
        const float y = (box.top + box.bottom) * 0.5f;
        EXPECT_FALSE(x > frame.left && x < frame.right && y > frame.top && y < frame.bottom)
            << "frame " << Describe(frame) << " holds " << name << " " << Describe(box) << " too";
    }
}

// The lesson's plate at its nth LessonBoxes frame leaves every shown target and the moves left
// readable.
void ExpectPlateOffTheCounters(const std::string& output, int nth)
{
    const SBox plate = BoxOf(output, "lesson_plate", nth);
    ASSERT_TRUE(plate.found) << output;
    int counters = 0;
    for (const char* name : {"ItemTarget1", "ItemTarget2", "ItemTarget3", "ItemTarget4", "Turns"})
    {
        const SBox counter = BoxOf(output, name, nth);
        if (!counter.found)
            continue;
        ++counters;
        EXPECT_FALSE(Overlap(plate, counter))
            << "plate " << Describe(plate) << " covers " << name << " " << Describe(counter);
    }
    EXPECT_GE(counters, 2) << output;
}
} // namespace

// Level 5's shovel lesson, followed as it asks at a small phone's, the default and a landscape
// window: the shovel, a crop, then Accept on the panel that replaced the boosters panel. The
// shovel digs out that one crop (only its column moves), no move is spent, the lesson is kept as
// done and the boosters panel comes back.
TEST(GrellBooster, TheShovelLessonFollowedToItsEndDigsOutOneCropWithoutAMoveAtEverySize)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    const char* const lessons[] = {"tutorial_TutorialOverlayBoosterShovelSymbol\n",
                                   "tutorial_TutorialOverlayBoosterShovelSymbolTuberkinSelection\n",
                                   "tutorial_TutorialOverlayBoosterShovelSymbolConfirmation\n"};
    // The crop dug out.
    const int column = 3;
    const int row = 4;
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, 4));
        const std::string shot = folder.Path() + "shovel.png";
        const std::string script =
            std::string(INTO_NEXT_LEVEL) + "400 texts\n" + LessonBoxes(400) + "410 tap BoosterButton0\n480 texts\n" +
            "480 box AcceptButton\n480 box CancelButton\n480 box BoosterShowButton\n" + LessonBoxes(480) +
            TapCell(500, size, column, row) + "580 texts\n" + LessonBoxes(580) + "590 tap AcceptButton\n700 texts\n" +
            "700 box SettingsButton\n700 box Turns\n";
        const SRun run = Play(folder, size, 701, script, shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        // Each step shown at its turn once, after the one before, and none once Accept is tapped.
        size_t before = 0;
        for (const char* lesson : lessons)
        {
            EXPECT_EQ(1, Count(run.output, lesson)) << lesson << run.output;
            const size_t at = run.output.find(lesson);
            EXPECT_TRUE(at != std::string::npos && at >= before) << lesson << run.output;
            before = at;
        }
        ExpectConfirmPanelInPlace(run.output, size);
        // The first step frames the shovel's own button; no step's plate covers the counters.
        ExpectFramesButton(run.output, 1, 0);
        for (int step = 1; step <= 3; ++step)
        {
            SCOPED_TRACE("step " + std::to_string(step));
            ExpectPlateOffTheCounters(run.output, step);
        }
        EXPECT_EQ(3, Count(run.output, "tutorial_")) << run.output;
        EXPECT_TRUE(Contains(KeptText(folder, "TutorialProgression.dat"), "\"completeTutorialIds\":[7]"))
            << KeptText(folder, "TutorialProgression.dat");
        EXPECT_EQ(0, KeptAmount(folder, SHOVEL)) << KeptText(folder, "boosters.dat");
        // The boosters panel is back in the window.
        EXPECT_TRUE(Inside(BoxOf(run.output, "SettingsButton"), size)) << Describe(BoxOf(run.output, "SettingsButton"));

        // The same level without the lesson and without the shovel, at the same frame.
        TempFolder untouched;
        ASSERT_TRUE(KeepLevelsWon(untouched, 4));
        ASSERT_TRUE(KeepLessonsDone(untouched, "7"));
        const std::string plain = untouched.Path() + "plain.png";
        const SRun reference = Play(untouched, size, 701, std::string(INTO_NEXT_LEVEL) + "700 box Turns\n", plain);
        ASSERT_EQ(reference.status, 0) << reference.errors;
        SShot dug(shot);
        SShot level(plain);
        ASSERT_NE(dug.Image().pixels, nullptr);
        ASSERT_NE(level.Image().pixels, nullptr);
        ExpectMovesAsInLevel(dug, level, run.output);
        // The crops above the dug one fell by a cell; every other column stands as it was.
        int changedAbove = 0;
        for (int r = 0; r < 8; ++r)
        {
            for (int c = 0; c < 8; ++c)
            {
                const int differing = CellDifference(dug, level, size, c, r);
                if (c == column && r <= row)
                    changedAbove += differing > 0 ? 1 : 0;
                else
                    EXPECT_EQ(0, differing) << "cell " << c << "," << r << " changed";
            }
        }
        EXPECT_GT(changedAbove, 0) << "nothing fell into the dug cell";
    }
}

// Level 23's hunter lesson, at the three sizes: its frame holds the hunter's own button, not the
// whole panel, its plate leaves the counters readable, and picking the hunter ends it.
TEST(GrellBooster, TheHunterLessonFramesTheHuntersButtonAndLeavesTheCountersReadable)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    // Where the panel shows the hunter.
    const int hunter = 3;
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        // Winning level 22 brings a hunter.
        ASSERT_TRUE(KeepLevelsWon(folder, 22));
        const std::string script = std::string(INTO_NEXT_LEVEL) + "400 texts\n" + LessonBoxes(400) +
                                   "410 tap BoosterButton" + std::to_string(hunter) + "\n480 texts\n" +
                                   "480 box AcceptButton\n480 box CancelButton\n480 box BoosterShowButton\n";
        const SRun run = Play(folder, size, 481, script, folder.Path() + "hunter.png");
        ASSERT_EQ(run.status, 0) << run.errors;
        const char lesson[] = "tutorial_TutorialOverlayBoosterColourWipeSymbol\n";
        ASSERT_EQ(1, Count(run.output, lesson)) << run.output;
        EXPECT_EQ(1, Count(run.output, "tutorial_")) << run.output;
        ExpectFramesButton(run.output, 1, hunter);
        ExpectPlateOffTheCounters(run.output, 1);
        // The hunter waits for its crop on the confirm panel.
        ExpectConfirmPanelInPlace(run.output, size);
    }
}

// Level 23's hunter lesson, which waits for no move, ends at the player's first touch, whatever it
// touches: a tap on its plate, or a swap made under it (which is played). Its veil goes with it,
// the lesson counts as seen, and the next time the level is played it does not come.
TEST(GrellBooster, TheHunterLessonEndsAtATapOnItsPlateOrASwapAndComesNoMore)
{
    const SSize size = {540, 960};
    const char lesson[] = "tutorial_TutorialOverlayBoosterColourWipeSymbol\n";
    const struct
    {
        const char* name;
        std::string touch;
    } cases[] = {
        {"a tap on the plate", "410 tap lesson_plate\n"},
        // The drop at (5, 6) down: a row of five suns.
        {"a swap", TapCell(410, size, 5, 6) + TapCell(420, size, 5, 7)},
    };
    // The first case's last frame, where no move was spent.
    TempFolder first;
    const std::string unspent = first.Path() + "hunter.png";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder owned;
        TempFolder& folder = &c == cases ? first : owned;
        // Winning level 22 brings a hunter. The chameleon booster's lesson, which would follow the
        // hunter's, was seen.
        ASSERT_TRUE(KeepLevelsWon(folder, 22));
        ASSERT_TRUE(KeepLessonsDone(folder, "37"));
        const std::string script = std::string(INTO_NEXT_LEVEL) + "400 texts\n400 box TutorialMeshSceneObject\n" +
                                   "400 box Turns\n" + c.touch + "480 texts\n480 box TutorialMeshSceneObject\n" +
                                   "480 box lesson_plate\n";
        SRun run = Play(folder, size, 481, script, folder.Path() + "hunter.png");
        ASSERT_EQ(run.status, 0) << run.errors;
        // Shown at 400, gone at 480 with its veil and plate.
        EXPECT_EQ(1, Count(run.output, lesson)) << run.output;
        EXPECT_TRUE(BoxOf(run.output, "TutorialMeshSceneObject").found) << run.output;
        EXPECT_FALSE(BoxOf(run.output, "TutorialMeshSceneObject", 2).found) << "the veil stayed\n" << run.output;
        EXPECT_FALSE(BoxOf(run.output, "lesson_plate").found) << "the plate stayed\n" << run.output;
        EXPECT_TRUE(Contains(KeptText(folder, "TutorialProgression.dat"), "\"completeTutorialIds\":[37,16]"))
            << KeptText(folder, "TutorialProgression.dat");
        // The hunter is not spent; the swap is played.
        EXPECT_EQ(1, KeptAmount(folder, "\"typeId\":6108,")) << KeptText(folder, "boosters.dat");
        if (&c != cases)
        {
            SShot swapped(folder.Path() + "hunter.png");
            SShot tapped(unspent);
            const SBox moves = BoxOf(run.output, "Turns");
            ASSERT_TRUE(moves.found) << run.output;
            EXPECT_GT(DifferingPixels(swapped, tapped, static_cast<int>(moves.left), static_cast<int>(moves.top),
                                      static_cast<int>(moves.right), static_cast<int>(moves.bottom)),
                      0)
                << "no move was spent";
        }

        // The level again: no lesson, no veil.
        run = Play(folder, size, 401, std::string(INTO_NEXT_LEVEL) + "400 texts\n400 box TutorialMeshSceneObject\n",
                   folder.Path() + "again.png");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(0, Count(run.output, "tutorial_")) << run.output;
        EXPECT_FALSE(BoxOf(run.output, "TutorialMeshSceneObject").found) << run.output;
    }
}

namespace
{
// A lesson shown over the panels at the board's foot.
struct SFootLesson
{
    const char* name;
    const char* lesson;
    // Levels won before: the map opens the next.
    int won;
    // Brings the lesson up before the frame its boxes are printed at.
    std::function<std::string(const SSize&)> script;
    int frame;
    // What the plate (and the button, when the lesson has one) keeps clear of.
    const char* clearOf;
    bool button;
};

class GrellBoosterFootLesson : public ::testing::TestWithParam<SFootLesson>
{
};

const SFootLesson FOOT_LESSONS[] = {
    {"shovelSelection", "TutorialOverlayBoosterShovelSymbolTuberkinSelection", 4,
     [](const SSize&) { return std::string(INTO_NEXT_LEVEL) + "410 tap BoosterButton0\n"; }, 480, "BoosterName", false},
    {"shovelConfirmation", "TutorialOverlayBoosterShovelSymbolConfirmation", 4,
     [](const SSize& size)
     { return std::string(INTO_NEXT_LEVEL) + "410 tap BoosterButton0\n" + TapCell(500, size, 3, 4); },
     580, "BoosterName", false},
    // Level 24, with the chameleon that winning level 9 brought picked in its dialog.
    {"chameleon", "TutorialOverlayChameleonBoosterSymbol", 23,
     [](const SSize&)
     {
         return std::string(
             "80 tap PlayButton\n150 tap MapGlow\n230 tap booster3\n290 tap PlayButton\n350 tap GoalSwipeView\n");
     },
     520, "BoostersPanel", true},
};
} // namespace

// The lessons shown over the panels at the board's foot, in each shipped language at a small
// phone's, the default and a landscape window: the plates of the shovel lesson's second and third
// steps leave the confirm panel's booster name readable and the board whole in sight; the
// chameleon booster's lesson puts its plate and its OK clear of the boosters panel, apart.
TEST_P(GrellBoosterFootLesson, LeavesThePanelsThereReadable)
{
    const SFootLesson& c = GetParam();
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    const char* const languages[] = {"LC_ALL=en_US.UTF-8", "LC_ALL=de_DE.UTF-8", "LC_ALL=ru_RU.UTF-8"};
    for (const SSize& size : sizes)
    {
        for (const char* language : languages)
        {
            SCOPED_TRACE(std::string(c.lesson) + " " + SizeName(size) + " " + language);
            TempFolder folder;
            ASSERT_TRUE(KeepLevelsWon(folder, c.won));
            const std::string at = std::to_string(c.frame);
            std::string script = c.script(size) + at + " texts\n";
            for (const char* name : {"lesson_plate", "button_green", "BackgroundView", c.clearOf})
                script += at + " box " + name + "\n";
            const SRun run = Play(folder, size, c.frame + 1, script, folder.Path() + "lesson.png", language);
            ASSERT_EQ(run.status, 0) << run.errors;
            ASSERT_TRUE(Contains(run.output, std::string("tutorial_") + c.lesson + "\n")) << run.output;
            const SBox plate = BoxOf(run.output, "lesson_plate");
            const SBox clear = BoxOf(run.output, c.clearOf);
            ASSERT_TRUE(clear.found) << run.output;
            EXPECT_TRUE(Inside(plate, size)) << "plate " << Describe(plate);
            EXPECT_FALSE(Overlap(plate, clear))
                << "plate " << Describe(plate) << " covers " << c.clearOf << " " << Describe(clear);
            if (!c.button)
            {
                const SBox board = BoxOf(run.output, "BackgroundView");
                ASSERT_TRUE(board.found) << run.output;
                EXPECT_GE(plate.top, board.bottom - 0.5f)
                    << "plate " << Describe(plate) << " covers the board " << Describe(board);
                continue;
            }
            const SBox button = BoxOf(run.output, "button_green");
            EXPECT_TRUE(Inside(button, size)) << "button " << Describe(button);
            EXPECT_FALSE(Overlap(button, clear))
                << "button " << Describe(button) << " lies on " << c.clearOf << " " << Describe(clear);
            EXPECT_FALSE(Overlap(button, plate)) << "button " << Describe(button) << " plate " << Describe(plate);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GrellBoosterFootLessons, GrellBoosterFootLesson, ::testing::ValuesIn(FOOT_LESSONS),
                         [](const ::testing::TestParamInfo<SFootLesson>& info) { return info.param.name; });

// Level 8's tractor: picked, a crop of row 6 tapped, Accept. The tractor drives along the row and
// leaves its eight cells bare until the crops above fall in; no move is spent.
TEST(GrellBooster, TheTractorClearsTheRowOfTheTappedCropWithoutAMove)
{
    const SSize size = {540, 960};
    const int row = 6;
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 7));
    const std::string shot = folder.Path() + "tractor.png";
    // The tractor's lesson goes as the tractor is picked.
    const std::string script = std::string(INTO_NEXT_LEVEL) + "400 texts\n410 tap BoosterButton1\n480 texts\n" +
                               "480 box AcceptButton\n480 box CancelButton\n480 box BoosterShowButton\n" +
                               TapCell(500, size, 3, row) + "590 tap AcceptButton\n680 box Turns\n";
    const SRun run = Play(folder, size, 681, script, shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Count(run.output, "tutorial_TutorialOverlayBoosterTractorSymbol")) << run.output;
    EXPECT_EQ(1, Count(run.output, "tutorial_")) << run.output;
    ExpectConfirmPanelInPlace(run.output, size);
    EXPECT_EQ(0, KeptAmount(folder, TRACTOR)) << KeptText(folder, "boosters.dat");

    SShot cleared(shot);
    ASSERT_NE(cleared.Image().pixels, nullptr);
    for (int column = 0; column < 8; ++column)
    {
        EXPECT_GT(BareShare(cleared, size, column, row), 0.95f) << "a piece is left at " << column << "," << row;
    }
    int bareAbove = 0;
    for (int column = 0; column < 8; ++column)
        bareAbove += BareShare(cleared, size, column, row - 1) > 0.95f ? 1 : 0;
    EXPECT_LT(bareAbove, 8) << "the row above went too";

    TempFolder untouched;
    ASSERT_TRUE(KeepLevelsWon(untouched, 7));
    ASSERT_TRUE(KeepLessonsDone(untouched, "10"));
    const std::string plain = untouched.Path() + "plain.png";
    const SRun reference = Play(untouched, size, 681, INTO_NEXT_LEVEL, plain);
    ASSERT_EQ(reference.status, 0) << reference.errors;
    SShot level(plain);
    ASSERT_NE(level.Image().pixels, nullptr);
    ExpectMovesAsInLevel(cleared, level, run.output);
}

// Level 15 with no grumpy crop on its board: the clean grumpy tapped has nothing to cheer up. It
// is kept, and the board says why.
TEST(GrellBooster, TheCleanGrumpyWithNoGrumpyCropIsKeptAndTheBoardSaysWhy)
{
    TempFolder folder;
    const std::string bundle = MakeBundleWithLevels(folder, ClosedPort(), {{15, LEVELS + "nogrumpy/level15.json"}});
    ASSERT_FALSE(bundle.empty());
    ASSERT_TRUE(KeepLevelsWon(folder, 14));
    // The grumpy crops', the clean grumpy's and the chameleon booster's lessons are done.
    ASSERT_TRUE(KeepLessonsDone(folder, "23,24,29,37"));
    const std::string script =
        std::string(INTO_NEXT_LEVEL) + "410 tap BoosterButton" + std::to_string(CLEAN_GRUMPY_BUTTON) + "\n440 texts\n";
    const SRun run = RunGrell(folder, bundle,
                              "--headless --offline --seed 1 -w 540 -h 960 --frames 561 --input " +
                                  folder.Write("input.txt", script) + " --screenshot " + folder.Path() + "kept.png");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Count(run.output, " switcher.booster.refused.7\n")) << run.output;
    EXPECT_EQ(CLEAN_GRUMPY_HELD, KeptAmount(folder, CLEAN_GRUMPY)) << KeptText(folder, "boosters.dat");
}

// Runs ended (as a closed window ends them, through the application's termination) at frames
// across level 8's tractor: picked, aimed, accepted, driving along the row, the crops falling in
// behind it. Each exits 0 with no sanitizer report.
TEST(GrellBooster, ARunEndedAnywhereInTheTractorsDriveExitsCleanly)
{
    const SSize size = {540, 960};
    for (int frames : {592, 610, 630, 650, 670, 690})
    {
        SCOPED_TRACE(frames);
        TempFolder folder;
        ASSERT_TRUE(KeepLevelsWon(folder, 7));
        const std::string script = std::string(INTO_NEXT_LEVEL) + "410 tap BoosterButton1\n" +
                                   TapCell(500, size, 3, 6) + "590 tap AcceptButton\n";
        const SRun run = RunGrell(folder, GRELL_RES_DIR,
                                  "--headless --offline --seed 1 -w 540 -h 960 --frames " + std::to_string(frames) +
                                      " --input " + folder.Write("input.txt", script));
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(HasSanitizerReport(run.errors)) << run.errors;
    }
}

// Cancel on the confirm panel gives the boosters panel back and keeps the shovel; picked again,
// the confirm panel comes back in place, and so does the boosters panel after a second Cancel.
TEST(GrellBooster, CancelBringsTheBoostersPanelBackAndKeepsTheBooster)
{
    const SSize size = {540, 960};
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 4));
    ASSERT_TRUE(KeepLessonsDone(folder, "7"));
    const std::string script = std::string(INTO_NEXT_LEVEL) +
                               "400 box BoosterButton0\n410 tap BoosterButton0\n480 box AcceptButton\n"
                               "480 box CancelButton\n480 box BoosterShowButton\n480 box BoosterButton0\n"
                               "490 tap CancelButton\n560 box BoosterButton0\n560 box AcceptButton\n"
                               "560 box CancelButton\n560 box BoosterShowButton\n570 tap BoosterButton0\n640 box "
                               "AcceptButton\n640 box CancelButton\n"
                               "640 box BoosterShowButton\n650 tap CancelButton\n720 box BoosterButton0\n";
    const SRun run = Play(folder, size, 721, script, folder.Path() + "cancel.png");
    ASSERT_EQ(run.status, 0) << run.errors;
    const SBox shown = BoxOf(run.output, "BoosterButton0");
    ASSERT_TRUE(Inside(shown, size)) << Describe(shown);
    ExpectConfirmPanelInPlace(run.output, size);
    EXPECT_FALSE(Inside(BoxOf(run.output, "BoosterButton0", 2), size)) << "the boosters panel stayed";
    // Cancelled: the boosters panel stands where it stood, the confirm panel out of the window.
    for (int nth : {3, 4})
    {
        const SBox back = BoxOf(run.output, "BoosterButton0", nth);
        EXPECT_NEAR(back.top, shown.top, 0.5f) << Describe(back) << " after Cancel " << nth - 2;
        EXPECT_NEAR(back.bottom, shown.bottom, 0.5f) << Describe(back) << " after Cancel " << nth - 2;
    }
    EXPECT_FALSE(Inside(BoxOf(run.output, "AcceptButton", 2), size)) << Describe(BoxOf(run.output, "AcceptButton", 2));
    ExpectConfirmPanelInPlace(run.output, size, 3);
    EXPECT_EQ(1, KeptAmount(folder, SHOVEL)) << KeptText(folder, "boosters.dat");
}

// The whirlwind bought online from level 3's dialog with the player's one gold bar: the backend
// takes the bar and delivers the booster, the dialog shows one, and as the level starts the
// whirlwind sweeps away every crop of one kind, so that the board stands otherwise than the same
// level started without it, and the booster is spent.
TEST(GrellBooster, AWhirlwindBoughtOnlineInTheLevelDialogSweepsAKindOfCropAwayAsTheLevelStarts)
{
    const std::string whirlwind = "\"typeId\":6105,";
    const std::string play = "560 tap PlayButton\n620 tap GoalSwipeView\n900 box Turns\n";
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 1);
    ASSERT_NE(player, 0) << Control(backend, "GET", "/_control/store");
    ASSERT_EQ(0, KeptAmount(folder, whirlwind.c_str(), player)) << KeptText(folder, "boosters.dat", player);

    // Menu, the map's next station, the dialog's first booster slot, its buy button; Play.
    const std::string shot = folder.Path() + "swept.png";
    const std::string script =
        folder.Write("buy.txt", "80 tap PlayButton\n150 tap MapGlow\n220 texts booster1\n230 tap booster1\n"
                                "320 tap button_buy\n420 tap button_continue\n"
                                "500 texts booster1\n" +
                                    play);
    SRun run = RunGrell(folder, bundle, "--headless --seed 1 --frames 901 --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string bought = backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_EQ(Occurrences(bought, "\"method\""), 1) << bought;
    EXPECT_TRUE(Contains(bought, "[5025,\"VHC\",")) << bought;
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"),
                         "\"" + std::to_string(player) + "\": {\"soft\": 1000, \"hard\": 0}"))
        << Control(backend, "GET", "/_control/store");
    // The dialog's slot offered the whirlwind with its "+" and, once bought, showed its count: one.
    const size_t plus = run.output.find("levelinfo.plus");
    EXPECT_EQ(Occurrences(run.output, "levelinfo.plus"), 1) << run.output;
    EXPECT_TRUE(plus != std::string::npos && run.output.find(" 1\n", plus) != std::string::npos) << run.output;
    // Used as the level started: none is left.
    EXPECT_EQ(0, KeptAmount(folder, whirlwind.c_str(), player)) << KeptText(folder, "boosters.dat", player);

    // The same level, on another account without the whirlwind, Play tapped at the same frame.
    TestBackend otherBackend;
    ASSERT_NE(otherBackend.Port(), 0);
    TempFolder untouched;
    const std::string otherBundle = MakeBundle(untouched, otherBackend.Port());
    ASSERT_NE(PlayerWithLevelsWon(otherBackend, untouched, otherBundle, 0), 0);
    const std::string plain = untouched.Path() + "plain.png";
    const std::string plainScript = untouched.Write("play.txt", "80 tap PlayButton\n150 tap MapGlow\n" + play);
    const SRun reference = RunGrell(
        untouched, otherBundle, "--headless --seed 1 --frames 901 --input " + plainScript + " --screenshot " + plain);
    ASSERT_EQ(reference.status, 0) << reference.errors;
    SShot swept(shot);
    SShot level(plain);
    ASSERT_NE(swept.Image().pixels, nullptr);
    ASSERT_NE(level.Image().pixels, nullptr);
    const SSize size{540, 960};
    int changed = 0;
    for (int r = 0; r < 8; ++r)
    {
        for (int c = 0; c < 8; ++c)
            changed += CellDifference(swept, level, size, c, r) > 0 ? 1 : 0;
    }
    // A kind of crop holds several cells of the 64; the ones swept were filled anew.
    EXPECT_GE(changed, 5) << "the board stands as without the whirlwind";
}

// Online, level 8 from the map: the tractor used up on a crop, tapped at none left, bought on the
// dialog that offers it and the outcome closed; tapped again, its confirm panel opens. The
// backend took one gold bar once, and the tractor bought is kept.
TEST(GrellBooster, ATractorBoughtOnlineInTheLevelsPanelArrivesAndIsPickedAgain)
{
    const SSize size = {540, 960};
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    const long long player = PlayerWithLevelsWon(backend, folder, bundle, 100, 7);
    ASSERT_NE(player, 0) << Control(backend, "GET", "/_control/store");
    ASSERT_TRUE(KeepLessonsDone(folder, "10"));
    ASSERT_EQ(1, KeptAmount(folder, TRACTOR, player)) << KeptText(folder, "boosters.dat", player);

    // The tractor drives row 6; the boosters panel takes no touch until the cascade it starts has
    // settled (near frame 940), so the used-up tractor is tapped after it.
    const std::string script = folder.Write(
        "tractor.txt", std::string(INTO_NEXT_LEVEL) + "400 tap BoosterButton1\n" + TapCell(480, size, 3, 6) +
                           "560 tap AcceptButton\n1000 tap BoosterButton1\n1080 texts\n1090 tap button_buy\n"
                           "1200 texts\n1210 tap button_continue\n1300 tap BoosterButton1\n"
                           "1380 box AcceptButton\n1380 box CancelButton\n1380 box BoosterShowButton\n");
    const SRun run = RunGrell(folder, bundle, "--headless --seed 1 --frames 1381 --input " + script);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "modal layer")) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "WaitForServerResponsePauser")) << run.errors;
    // The offer at none left, then the booster's own outcome: bought, not undelivered.
    EXPECT_EQ(1, Count(run.output, "payment.buy\n")) << run.output;
    EXPECT_EQ(1, Count(run.output, "payment.booster.title\n")) << run.output << run.errors;
    EXPECT_EQ(0, Count(run.output, "undelivered")) << run.output;
    ExpectConfirmPanelInPlace(run.output, size);

    const std::string bought = backend.Calls("AppProductApi.purchaseFromVorn");
    EXPECT_EQ(Occurrences(bought, "\"method\""), 1) << bought;
    EXPECT_TRUE(Contains(bought, "[5023,\"VHC\",")) << bought;
    EXPECT_TRUE(Contains(Control(backend, "GET", "/_control/store"),
                         "\"" + std::to_string(player) + "\": {\"soft\": 1000, \"hard\": 99}"))
        << Control(backend, "GET", "/_control/store");
    // Picked, not used: the tractor bought is still there.
    EXPECT_EQ(1, KeptAmount(folder, TRACTOR, player)) << KeptText(folder, "boosters.dat", player);
}

// Level 8, its tractor lesson done: the tractor driven along row 6, and the shovel touched on the
// boosters panel while the board still plays what the tractor started. The touch is not lost:
// once the board has settled the shovel is picked and its confirm panel stands.
TEST(GrellBooster, ABoosterTouchedWhileTheBoardPlaysIsPickedOnceItHasSettled)
{
    const SSize size = {540, 960};
    TempFolder folder;
    ASSERT_TRUE(KeepLevelsWon(folder, 7));
    ASSERT_TRUE(KeepLessonsDone(folder, "10"));
    const std::string script = std::string(INTO_NEXT_LEVEL) + "400 tap BoosterButton1\n" + TapCell(480, size, 3, 6) +
                               "560 tap AcceptButton\n800 tap BoosterButton0\n1200 texts\n1200 box AcceptButton\n";
    const SRun run = Play(folder, size, 1201, script, folder.Path() + "shovel.png");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(Contains(run.errors, "; nothing tapped")) << run.errors;
    EXPECT_TRUE(Contains(run.output, " booster.5.name\n")) << run.output;
    EXPECT_TRUE(BoxOf(run.output, "AcceptButton").found) << run.output;
}
