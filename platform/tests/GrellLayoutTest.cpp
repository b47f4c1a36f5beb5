// Runs the grell executable at window sizes from a small phone's to a large one's, a tablet's and
// a landscape window's, and checks where the screens put their key objects ("box" script lines).
#include "GrellSessionSupport.h"
#include "coretest/Screenshot.h"
#include "coretest/TempFolder.h"
#include "jsonrpctest/TestBackend.h"
#include "platform/CSdlGLWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using GrellSessionSupport::Boxes;
using GrellSessionSupport::BoxesByName;
using GrellSessionSupport::ColumnScale;
using GrellSessionSupport::Describe;
using GrellSessionSupport::Inside;
using GrellSessionSupport::Keep;
using GrellSessionSupport::KeepLevelsWon;
using GrellSessionSupport::LEVELS;
using GrellSessionSupport::Occurrences;
using GrellSessionSupport::Overlap;
using GrellSessionSupport::SBox;
using GrellSessionSupport::SizeName;
using GrellSessionSupport::SRun;
using GrellSessionSupport::SSize;

namespace
{
// The least side of a close cross: 96 units of the column, 24 pixels at 320 x 480 and as much
// larger as the column is.
const float CLOSE_CROSS_SIDE = 96.0f;

// Asks a run to leave its last frame in the build folder's screenshots/, for a person to look at.
std::string ShotOption(const std::string& name, const SSize& size)
{
    const std::string path = Screenshot::Path("layout_" + name + "_" + SizeName(size));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return " --screenshot " + path;
}

bool NeedsDisplay()
{
    if (CSdlGLWindow::IsDisplayAvailable())
        return false;
    // scripts/test sets this when it started a virtual display: a skip would hide a fault.
    if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
        ADD_FAILURE() << "no display although one was started for the tests";
    return true;
}

// The board's 8 x 8 tiles in the grid's box: the grid reaches a seventh of a tile further at each
// side, a border that may pass the screen's edges as it does at the default size.
SBox Tiles(const SBox& grid)
{
    const float padding = (grid.bottom - grid.top) / 8.0f / 7.0f;
    SBox tiles = grid;
    tiles.left += padding;
    tiles.right -= padding;
    return tiles;
}

// Swaps the piece at (column, row) with the one below it, on a grid whose box a run printed.
std::string SwapDown(const SBox& grid, int column, int row, int frame)
{
    const SBox tiles = Tiles(grid);
    const float tile = (tiles.bottom - tiles.top) / 8.0f;
    const int x = static_cast<int>(tiles.left + (column + 0.5f) * tile);
    const int upper = static_cast<int>(tiles.top + (row + 0.5f) * tile);
    const int lower = static_cast<int>(tiles.top + (row + 1.5f) * tile);
    std::ostringstream script;
    script << frame << " down " << x << " " << upper << "\n"
           << frame + 2 << " up " << x << " " << upper << "\n"
           << frame + 10 << " down " << x << " " << lower << "\n"
           << frame + 12 << " up " << x << " " << lower << "\n";
    return script.str();
}

// The apple at (2, 6) down with (2, 7): the move that wins level 1 with seed 1.
std::string SwapThatWinsLevelOne(const SBox& grid, int frame) { return SwapDown(grid, 2, 6, frame); }

// A touch down and up at the box's centre.
std::string TapAt(const SBox& box, int frame)
{
    std::ostringstream script;
    script << frame << " down " << box.CentreX() << " " << box.CentreY() << "\n"
           << frame + 1 << " up " << box.CentreX() << " " << box.CentreY() << "\n";
    return script.str();
}

// A screen's key objects, which lie wholly inside the window, apart from each other and legible.
struct SScreen
{
    const char* screen;
    std::vector<std::string> objects;
};

void ExpectInsideAndApart(const std::map<std::string, SBox>& boxes, const SSize& size, const SScreen& screen,
                          const std::string& output)
{
    SCOPED_TRACE(screen.screen);
    for (size_t i = 0; i < screen.objects.size(); ++i)
    {
        const auto found = boxes.find(screen.objects[i]);
        ASSERT_NE(found, boxes.end()) << screen.objects[i] << " is not shown\n" << output;
        EXPECT_TRUE(Inside(found->second, size)) << screen.objects[i] << ": " << Describe(found->second);
        // Legible: no key object is shrunk to a sliver.
        EXPECT_GT(found->second.right - found->second.left, size.width * 0.05f) << screen.objects[i];
        for (size_t j = 0; j < i; ++j)
        {
            const SBox& other = boxes.at(screen.objects[j]);
            EXPECT_FALSE(Overlap(found->second, other)) << screen.objects[i] << " " << Describe(found->second)
                                                        << " overlaps " << screen.objects[j] << " " << Describe(other);
        }
    }
}

// A small button (a close cross), not held to the legibility share: it lies on its plate and
// apart from the other objects named.
void ExpectOnPlateAndApart(const std::map<std::string, SBox>& boxes, const std::string& button,
                           const std::string& plate, const std::vector<std::string>& others)
{
    SCOPED_TRACE(button);
    ASSERT_EQ(boxes.count(button), 1u) << button << " is not shown";
    ASSERT_EQ(boxes.count(plate), 1u) << plate << " is not shown";
    const SBox& small = boxes.at(button);
    const SBox& under = boxes.at(plate);
    EXPECT_TRUE(small.left >= under.left && small.top >= under.top && small.right <= under.right &&
                small.bottom <= under.bottom)
        << Describe(small) << " leaves " << plate << " " << Describe(under);
    for (const std::string& other : others)
    {
        ASSERT_EQ(boxes.count(other), 1u) << other << " is not shown";
        EXPECT_FALSE(Overlap(small, boxes.at(other)))
            << Describe(small) << " overlaps " << other << " " << Describe(boxes.at(other));
    }
}

// The least size a lesson's text is drawn at, in pixels: its letters' em, which DejaVu Sans fills
// from the ascender to the descender with a little to spare (a capital is about three quarters).
const float LEAST_TEXT_SIZE = 11.0f;

// A lesson's text on its plate, and its button when it has one: inside the window, apart from the
// frame the lesson draws around what it names, and legible.
void ExpectLessonLegibleAndApart(const std::map<std::string, SBox>& boxes, const SSize& size, bool withButton,
                                 const std::string& output)
{
    for (const char* name : {"frame", "lesson_text", "lesson_plate"})
        ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << output;
    const SBox& frame = boxes.at("frame");
    const SBox& text = boxes.at("lesson_text");
    const SBox& plate = boxes.at("lesson_plate");
    EXPECT_TRUE(Inside(plate, size)) << "the lesson's plate: " << Describe(plate);
    EXPECT_TRUE(text.left >= plate.left && text.top >= plate.top && text.right <= plate.right &&
                text.bottom <= plate.bottom)
        << "the lesson's text " << Describe(text) << " leaves its plate " << Describe(plate);
    EXPECT_FALSE(Overlap(plate, frame)) << "the lesson's plate " << Describe(plate) << " covers the frame "
                                        << Describe(frame);
    EXPECT_GE(text.textSize, LEAST_TEXT_SIZE) << "the lesson's text is drawn too small";
    // Every line is at least as tall as the size.
    EXPECT_GE(text.bottom - text.top, text.textSize) << Describe(text);
    if (!withButton)
        return;
    ASSERT_EQ(boxes.count("button_green"), 1u) << "the lesson's button is not shown\n" << output;
    const SBox& button = boxes.at("button_green");
    EXPECT_TRUE(Inside(button, size)) << "the lesson's button: " << Describe(button);
    EXPECT_FALSE(Overlap(button, plate)) << "the lesson's button " << Describe(button) << " covers its text "
                                         << Describe(plate);
    EXPECT_FALSE(Overlap(button, frame)) << "the lesson's button " << Describe(button) << " covers the frame "
                                         << Describe(frame);
}

// A text the run printed: "text LEFT TOP RIGHT BOTTOM SOURCE".
struct SText
{
    std::string source;
    SBox box;
};

// The texts the run printed, grouped under the name of the box printed last before them: a
// script prints a screen's key object, then its texts ("N box NAME", "N texts").
std::map<std::string, std::vector<SText>> TextsByScreen(const std::string& output)
{
    std::map<std::string, std::vector<SText>> screens;
    std::string screen;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        std::string word;
        SText text;
        if (!(words >> word))
            continue;
        if (word == "box")
            words >> screen;
        else if (word == "text" && words >> text.box.left >> text.box.top >> text.box.right >> text.box.bottom)
        {
            text.box.found = true;
            std::getline(words >> std::ws, text.source);
            screens[screen].push_back(text);
        }
    }
    return screens;
}

// The smallest glyph box that reads on a phone: a line of text at least this tall.
const float LEGIBLE_HEIGHT = 7.0f;
// Texts are measured in English, whatever the machine's language.
const char ENGLISH[] = "LC_ALL=en_US.UTF-8";

// A screen found by its key object's box, and texts it shows.
struct STextScreen
{
    const char* screen;
    const char* keyObject;
    std::vector<std::string> sources;
};

// Each screen shows the texts named, and every text on it (one a screen slid away has left
// wholly outside the window aside) stands wholly inside the window and at least a legible line
// tall; a text of several lines is taller than one anyway.
void ExpectTextsLegible(const std::string& output, const SSize& size, const std::vector<STextScreen>& screens)
{
    const std::map<std::string, std::vector<SText>> texts = TextsByScreen(output);
    const SBox window{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
    for (const STextScreen& screen : screens)
    {
        SCOPED_TRACE(screen.screen);
        const auto found = texts.find(screen.keyObject);
        ASSERT_NE(found, texts.end()) << "no texts after " << screen.keyObject << "\n" << output;
        for (const std::string& source : screen.sources)
        {
            bool shown = false;
            for (const SText& text : found->second)
                shown = shown || (text.source == source && Overlap(text.box, window));
            EXPECT_TRUE(shown) << source << " is not shown\n" << output;
        }
        for (const SText& text : found->second)
        {
            if (!Overlap(text.box, window))
                continue;
            EXPECT_TRUE(Inside(text.box, size)) << text.source << ": " << Describe(text.box);
            EXPECT_GE(text.box.bottom - text.box.top, LEGIBLE_HEIGHT) << text.source << ": " << Describe(text.box);
        }
    }
}

// A dialog's close cross: on its plate, apart from the others named, and large enough to see and
// to tap at every size.
void ExpectCloseCross(const std::map<std::string, SBox>& boxes, const SSize& size, const std::string& cross,
                      const std::string& plate, const std::vector<std::string>& others)
{
    ExpectOnPlateAndApart(boxes, cross, plate, others);
    if (boxes.count(cross) == 0)
        return;
    const SBox& box = boxes.at(cross);
    const float least = CLOSE_CROSS_SIDE * ColumnScale(size);
    EXPECT_GE(box.right - box.left, least) << cross << " " << Describe(box) << " is too small to tap";
    EXPECT_GE(box.bottom - box.top, least) << cross << " " << Describe(box) << " is too small to tap";
}

// The objects named lie on the plate with a margin of that many column units at each side.
void ExpectWithinPlate(const std::map<std::string, SBox>& boxes, const SSize& size, const std::string& plate,
                       const std::vector<std::string>& objects, float margin)
{
    ASSERT_EQ(boxes.count(plate), 1u) << plate << " is not shown";
    const SBox& under = boxes.at(plate);
    const float m = margin * ColumnScale(size);
    for (const std::string& name : objects)
    {
        ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown";
        const SBox& box = boxes.at(name);
        EXPECT_TRUE(box.left >= under.left + m && box.top >= under.top + m && box.right <= under.right - m &&
                    box.bottom <= under.bottom - m)
            << name << " " << Describe(box) << " is not " << margin << " units inside " << plate << " "
            << Describe(under);
    }
}

// Cuts the goals banner short, then prints the level screen's parts.
const char LEVEL_BOXES[] = "60 tap GoalSwipeView\n140 box InfoPanelView\n140 box BackgroundView\n"
                           "140 box BoosterPanelView\n";
} // namespace

// From the menu to the map, level 1's dialog and the level screen with its panels: the key
// objects of each stand wholly inside the window and apart from each other.
TEST(GrellLayout, KeyObjectsOfEachScreenLieInsideTheWindowAndApart)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {768, 1024}, {1440, 2560}, {1280, 720}};
    // Each screen's objects, printed the frame before the next screen is opened.
    const SScreen screens[] = {
        {"menu", {"Title", "PlayButton", "ConnectButton", "SettingsButton"}},
        {"map", {"TopBarPanel", "BottomBarPanel"}},
        {"level 1's dialog", {"DialogPlate"}},
        // The board's tiles stand for the board.
        {"level", {"InfoPanelView", "BackgroundView", "BoosterPanelView"}},
    };
    const char script[] = "79 box Title\n79 box PlayButton\n79 box ConnectButton\n79 box SettingsButton\n"
                          "80 tap PlayButton\n"
                          "149 box TopBarPanel\n149 box BottomBarPanel\n150 tap MapGlow\n"
                          "219 box DialogPlate\n219 box CloseButton\n219 box NormalTitle\n220 tap PlayButton\n"
                          "280 tap GoalSwipeView\n360 box InfoPanelView\n360 box BackgroundView\n"
                          "360 box BoosterPanelView\n360 box TutorialMeshSceneObject\n360 box frame\n"
                          "360 box lesson_text\n360 box lesson_plate\n";
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        const std::string input = folder.Write("screens.txt", script);
        const SRun run = RunShippedGrell(folder, "--headless --offline --frames 361 -w " + std::to_string(size.width) +
                                                     " -h " + std::to_string(size.height) + " --input " + input);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::map<std::string, SBox> boxes = BoxesByName(run.output);
        if (boxes.count("BackgroundView") != 0)
            boxes["BackgroundView"] = Tiles(boxes["BackgroundView"]);
        // Level 1's first lesson: its veil darkens the whole window, and its frame stays on the
        // two cells of column 3 (rows 2 and 3) that it names.
        ASSERT_EQ(boxes.count("TutorialMeshSceneObject"), 1u) << "no lesson shown\n" << run.output;
        const SBox veil = boxes.at("TutorialMeshSceneObject");
        EXPECT_TRUE(veil.left <= 0.5f && veil.top <= 0.5f && veil.right >= size.width - 0.5f &&
                    veil.bottom >= size.height - 0.5f)
            << "the veil covers " << Describe(veil) << " only";
        ASSERT_EQ(boxes.count("frame"), 1u) << run.output;
        const SBox& tiles = boxes.at("BackgroundView");
        const float tile = (tiles.bottom - tiles.top) / 8.0f;
        const SBox cells{tiles.left + 3 * tile, tiles.top + 2 * tile, tiles.left + 4 * tile, tiles.top + 4 * tile};
        const SBox& frame = boxes.at("frame");
        EXPECT_NEAR(frame.left, cells.left, 1.0f) << Describe(frame) << " frames " << Describe(cells) << " badly";
        EXPECT_NEAR(frame.top, cells.top, 1.0f) << Describe(frame) << " frames " << Describe(cells) << " badly";
        EXPECT_NEAR(frame.right, cells.right, 1.0f) << Describe(frame) << " frames " << Describe(cells) << " badly";
        EXPECT_NEAR(frame.bottom, cells.bottom, 1.0f) << Describe(frame) << " frames " << Describe(cells) << " badly";
        // Its text stands apart from the two cells, legible; at the smallest window it is wrapped
        // onto more than one line to stay inside.
        ExpectLessonLegibleAndApart(boxes, size, false, run.output);
        if (size.width == 320 && boxes.count("lesson_text") != 0)
        {
            const SBox& text = boxes.at("lesson_text");
            EXPECT_GE(text.bottom - text.top, 1.6f * text.textSize) << "one line: " << Describe(text);
        }
        for (const SScreen& screen : screens)
            ExpectInsideAndApart(boxes, size, screen, run.output);
        ExpectCloseCross(boxes, size, "CloseButton", "DialogPlate", {"NormalTitle"});
    }
}

// On the smallest window, from the menu to the map, level 1's dialog, the goals banner and the
// level screen: every text shown stands inside the window and is tall enough to read.
TEST(GrellLayout, TextsOfTheMainScreensAreLegibleOnTheSmallestWindow)
{
    const SSize size{320, 480};
    // The top bar's purses, the dialog's star goals, the moves and the targets' counts (level 1's
    // three moves and six carrots): numbers all.
    const std::vector<STextScreen> screens = {
        {"menu", "Title", {"menu.title", "menu.play", "button_connect_facebook_m", "menu.settings"}},
        {"map", "TopBarPanel", {"hud_number"}},
        {"level 1's dialog", "DialogPlate", {"levelinfo.level", "100%", "gameover.toplist.connect"}},
        {"goals banner", "GoalSwipeView", {"switcher.goal.title", "6"}},
        {"level", "InfoPanelView", {"switcher.moves", "3", "0 / 6"}},
    };
    const char script[] = "79 box Title\n79 texts\n80 tap PlayButton\n"
                          "149 box TopBarPanel\n149 texts\n150 tap MapGlow\n"
                          "219 box DialogPlate\n219 texts\n220 tap PlayButton\n"
                          "250 box GoalSwipeView\n250 texts\n280 tap GoalSwipeView\n"
                          "360 box InfoPanelView\n360 texts\n";
    TempFolder folder;
    const SRun run = RunShippedGrell(
        folder, "--headless --offline --frames 361 -w 320 -h 480 --input " + folder.Write("texts.txt", script),
        ENGLISH);
    ASSERT_EQ(run.status, 0) << run.errors;
    ExpectTextsLegible(run.output, size, screens);
}

// A Russian player's level 1 dialog: every text is found in the Russian tables (a missing key
// would print the wide UNKNOWN_STRING_ID) and the Cyrillic ones are drawn, which the Latin-1
// bitmap fonts leave blank: the label of the connect button and the hint above it.
TEST(GrellLayout, InRussianLevelOnesDialogDrawsEveryTextAndTheCyrillicOnes)
{
    const SSize sizes[] = {{320, 480}, {540, 960}};
    const char script[] = "80 tap PlayButton\n150 tap MapGlow\n219 box DialogPlate\n219 box LevelText\n"
                          "219 box MovesText\n219 box PlayButtonText\n"
                          "219 box NoConnectionText\n219 box NoConnectionHint\n";
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        const std::string input = folder.Write("dialog.txt", script);
        const SRun run = RunShippedGrell(folder,
                                         "--headless --offline --frames 220 -w " + std::to_string(size.width) + " -h " +
                                             std::to_string(size.height) + " --input " + input,
                                         "LC_ALL=ru_RU.UTF-8");
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        for (const char* name :
             {"DialogPlate", "LevelText", "MovesText", "PlayButtonText", "NoConnectionText", "NoConnectionHint"})
            ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << run.output;
        // Drawn: a word of letters is several times as wide as its size, not a comma or nothing.
        const struct
        {
            const char* name;
            float leastEms;
        } drawn[] = {{"NoConnectionText", 3.0f}, {"NoConnectionHint", 10.0f}, {"MovesText", 3.0f}};
        for (const auto& text : drawn)
        {
            const SBox& box = boxes.at(text.name);
            EXPECT_GT(box.textSize, 0.0f) << text.name;
            EXPECT_GE(box.right - box.left, text.leastEms * box.textSize) << text.name << ": " << Describe(box);
            EXPECT_GE(box.bottom - box.top, 0.5f * box.textSize) << text.name << ": " << Describe(box);
        }
        // The seventeen capitals of UNKNOWN_STRING_ID are over ten sizes wide; the title (a word
        // and a number) and the Play label (a word) are not, and the title stays on the plate.
        for (const char* name : {"LevelText", "PlayButtonText"})
        {
            const SBox& box = boxes.at(name);
            EXPECT_GT(box.right - box.left, box.textSize) << name << ": " << Describe(box);
            EXPECT_LT(box.right - box.left, 7.0f * box.textSize) << name << ": " << Describe(box);
        }
        const SBox& title = boxes.at("LevelText");
        const SBox& plate = boxes.at("DialogPlate");
        EXPECT_TRUE(title.left >= plate.left && title.top >= plate.top && title.right <= plate.right)
            << "the title " << Describe(title) << " leaves the plate " << Describe(plate);
    }
}

// The largest balances the game keeps, 2147483647 gold bars and magic beans kept from an earlier
// run, each on one line in its slot of the map's top bar, clear of the currency's picture and of
// the plus: in English (bitmap fonts) and in Russian (the Unicode font), on the smallest window
// and the default one.
TEST(GrellLayout, TheLargestBalancesFitTheirSlotsOnOneLine)
{
    const char script[] = "60 tap PlayButton\n"
                          "150 box AddSoftCurrencyInputButton\n150 box SoftCurrencyIcon\n150 box SoftCurrencyText\n"
                          "150 box AddSoftCurrencyMark\n150 box AddHardCurrencyInputButton\n150 box HardCurrencyIcon\n"
                          "150 box HardCurrencyText\n150 box AddHardCurrencyMark\n";
    const char* const slots[][4] = {
        {"AddSoftCurrencyInputButton", "SoftCurrencyIcon", "SoftCurrencyText", "AddSoftCurrencyMark"},
        {"AddHardCurrencyInputButton", "HardCurrencyIcon", "HardCurrencyText", "AddHardCurrencyMark"},
    };
    for (const char* language : {ENGLISH, "LC_ALL=ru_RU.UTF-8"})
    {
        for (const SSize& size : {SSize{320, 480}, SSize{540, 960}})
        {
            SCOPED_TRACE(std::string(language) + " " + SizeName(size));
            TempFolder folder;
            ASSERT_TRUE(Keep(folder, "virtual-currency.dat",
                             "{\"fileVersion\":1,\"hardCurrencyAmount\":2147483647,"
                             "\"softCurrencyAmount\":2147483647,\"softCurrencyOfflineDelta\":0}"));
            const SRun run =
                RunShippedGrell(folder,
                                "--headless --offline --frames 151 -w " + std::to_string(size.width) + " -h " +
                                    std::to_string(size.height) + " --input " + folder.Write("bar.txt", script),
                                language);
            ASSERT_EQ(run.status, 0) << run.errors;
            const std::map<std::string, SBox> boxes = BoxesByName(run.output);
            for (const auto& slot : slots)
            {
                for (const char* name : slot)
                    ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << run.output;
                const SBox& plate = boxes.at(slot[0]);
                const SBox& text = boxes.at(slot[2]);
                EXPECT_TRUE(text.left >= plate.left && text.top >= plate.top && text.right <= plate.right &&
                            text.bottom <= plate.bottom)
                    << slot[2] << " " << Describe(text) << " leaves its slot " << Describe(plate);
                // The kept balance, not a lone 0: ten digits, shrunk, still over three sizes wide;
                // on one line: no taller than a line at the size it was asked for.
                EXPECT_GT(text.right - text.left, 3.0f * text.textSize) << slot[2] << " " << Describe(text);
                EXPECT_LE(text.bottom - text.top, 1.2f * text.textSize) << slot[2] << " " << Describe(text);
                for (const char* mark : {slot[1], slot[3]})
                {
                    EXPECT_FALSE(Overlap(text, boxes.at(mark)))
                        << slot[2] << " " << Describe(text) << " runs over " << mark << " " << Describe(boxes.at(mark));
                }
            }
        }
    }
}

// The buy button of a booster's buy dialog, opened online from a level dialog's slot: its label ends
// clear of the price, which stands clear of the currency's picture, all on the button, in
// English, German and Russian on the smallest window, a tall and a wide one.
TEST(GrellLayout, TheBoosterBuyButtonsLabelKeepsClearOfItsPrice)
{
    const char script[] = "80 tap PlayButton\n150 tap MapGlow\n230 tap booster1\n330 box button_buy\n"
                          "330 box buy_label\n330 box buy_cost_text\n330 box currency_icon\n";
    for (const char* language : {ENGLISH, "LC_ALL=de_DE.UTF-8", "LC_ALL=ru_RU.UTF-8"})
    {
        for (const SSize& size : {SSize{320, 480}, SSize{540, 960}, SSize{1280, 720}})
        {
            SCOPED_TRACE(std::string(language) + " " + SizeName(size));
            TestBackend backend;
            ASSERT_NE(backend.Port(), 0);
            TempFolder folder;
            const std::string bundle = GrellSessionSupport::MakeBundle(folder, backend.Port());
            ASSERT_TRUE(KeepLevelsWon(folder, 4));
            const std::string shot = "buy_button_" + std::string(language).substr(7, 2);
            const SRun run = GrellSessionSupport::RunGrell(folder, bundle,
                                                           "--headless --frames 331 -w " + std::to_string(size.width) +
                                                               " -h " + std::to_string(size.height) + " --input " +
                                                               folder.Write("buy.txt", script) + ShotOption(shot, size),
                                                           language);
            ASSERT_EQ(run.status, 0) << run.errors;
            const std::map<std::string, SBox> boxes = BoxesByName(run.output);
            for (const char* name : {"button_buy", "buy_label", "buy_cost_text", "currency_icon"})
                ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << run.output;
            const SBox& button = boxes.at("button_buy");
            const SBox& label = boxes.at("buy_label");
            const SBox& price = boxes.at("buy_cost_text");
            const SBox& icon = boxes.at("currency_icon");
            // Three pixels on the smallest window, as much more as the column is larger.
            const float gap = 12.0f * ColumnScale(size);
            EXPECT_GE(price.left - label.right, gap) << "label " << Describe(label) << " price " << Describe(price);
            EXPECT_GE(icon.left - price.right, gap) << "price " << Describe(price) << " icon " << Describe(icon);
            EXPECT_GT(label.right - label.left, 2.0f * label.textSize) << Describe(label);
            for (const SBox* box : {&label, &price, &icon})
            {
                EXPECT_TRUE(box->left >= button.left && box->right <= button.right && box->top >= button.top &&
                            box->bottom <= button.bottom)
                    << Describe(*box) << " leaves the button " << Describe(button);
            }
        }
    }
}

// The settings panels of the menu and of the map: the Sound and the Music label each stand
// centred on its switch's height, in English and in Russian.
TEST(GrellLayout, TheSettingsLabelsStandCentredBesideTheirSwitches)
{
    const char script[] =
        "61 tap SettingsButton\n"
        "120 box main_menu_settings_view/icon_sound\n120 box main_menu_settings_view/button_green_0Label\n"
        "120 box main_menu_settings_view/icon_music\n120 box main_menu_settings_view/musicbuttonLabel\n"
        "121 tap endlevelbutton\n170 tap PlayButton\n241 tap ShowSettingsButton\n"
        "300 box map_settings_view/icon_sound\n300 box map_settings_view/button_green_0Label\n"
        "300 box map_settings_view/icon_music\n300 box map_settings_view/button_green_2Label\n";
    const char* const rows[][2] = {
        {"main_menu_settings_view/icon_sound", "main_menu_settings_view/button_green_0Label"},
        {"main_menu_settings_view/icon_music", "main_menu_settings_view/musicbuttonLabel"},
        {"map_settings_view/icon_sound", "map_settings_view/button_green_0Label"},
        {"map_settings_view/icon_music", "map_settings_view/button_green_2Label"},
    };
    const struct
    {
        const char* language;
        SSize size;
    } runs[] = {{ENGLISH, {540, 960}}, {"LC_ALL=ru_RU.UTF-8", {320, 480}}};
    for (const auto& c : runs)
    {
        SCOPED_TRACE(std::string(c.language) + " " + SizeName(c.size));
        TempFolder folder;
        const SRun run =
            RunShippedGrell(folder,
                            "--headless --offline --frames 301 -w " + std::to_string(c.size.width) + " -h " +
                                std::to_string(c.size.height) + " --input " + folder.Write("settings.txt", script),
                            c.language);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        for (const auto& row : rows)
        {
            ASSERT_EQ(boxes.count(row[0]), 1u) << row[0] << " is not shown\n" << run.output;
            ASSERT_EQ(boxes.count(row[1]), 1u) << row[1] << " is not shown\n" << run.output;
            EXPECT_NEAR(boxes.at(row[1]).CentreY(), boxes.at(row[0]).CentreY(), 1.0f)
                << row[1] << " " << Describe(boxes.at(row[1])) << " beside " << Describe(boxes.at(row[0]));
        }
    }
}

// The boss level's screen, its out-of-moves swipe and its failed dialog (a boss level of one
// move: the goals banner and the boss's lesson are tapped away, then the one swap), and the
// dialog of the map's first lock (ten levels played, kept as the game keeps them): the key
// objects of each lie inside the window and apart, and so do the boss's lesson's text, its plate
// and its button, away from the targets the lesson frames; on the smallest window their texts are
// legible. At two sizes a touch at the centre of the swipe's give-up button, where a run found
// it, ends the level.
TEST(GrellLayout, BossScreensAndTheLocksDialogKeepTheirObjectsInsideAndApart)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {768, 1024}, {1440, 2560}, {1280, 720}};
    const std::string boss = " --seed 1 --level " + LEVELS + "boss/level4.json";
    const std::string start = "60 tap GoalSwipeView\n95 tap button_green\n";
    const SScreen level = {"boss level", {"BossInfoPanelView", "BackgroundView", "BoosterPanelView"}};
    const SScreen swipe = {"boss out of moves", {"SwipeTitle", "GrowthFill", "buy_button_offline", "give_up_button"}};
    const SScreen failed = {"boss failed", {"Title", "ToplistContainer", "RetryButton"}};
    const SScreen lock = {"lock's dialog",
                          {"title_text", "description_text", "Helpers", "AskButton", "buy_button_offline"}};
    const std::vector<STextScreen> endTexts = {
        {"boss out of moves", "SwipeTitle", {"switcher.endgame.title", "switcher.endgame.giveUp"}},
        {"boss failed", "Title", {"gameover.failed.title", "gameover.toplist.connect"}},
    };
    const std::vector<STextScreen> lockTexts = {
        {"lock's dialog", "title_text", {"collaboration.dialog.title", "collaboration.dialog.offline"}}};
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const std::string window = " --headless --offline -w " + std::to_string(size.width) + " -h " +
                                   std::to_string(size.height) + " --input ";
        TempFolder folder;
        std::string script = "94 box frame\n94 box lesson_text\n94 box lesson_plate\n94 box button_green\n" + start +
                             "140 box BossInfoPanelView\n140 box BackgroundView\n140 box BoosterPanelView\n";
        SRun run = RunShippedGrell(folder, "--frames 141" + boss + window + folder.Write("level.txt", script));
        ASSERT_EQ(run.status, 0) << run.errors;
        std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ASSERT_EQ(boxes.count("BackgroundView"), 1u) << run.output;
        const SBox grid = boxes["BackgroundView"];
        boxes["BackgroundView"] = Tiles(grid);
        ExpectInsideAndApart(boxes, size, level, run.output);
        ExpectLessonLegibleAndApart(boxes, size, true, run.output);

        // The onion at (4, 0) down with the apple below it: a row of three, the level's one move.
        const std::string outOfMoves = start + SwapDown(grid, 4, 0, 110) +
                                       "269 box SwipeTitle\n269 texts\n269 box GrowthFill\n269 box buy_button_offline\n"
                                       "269 box give_up_button\n";
        const std::string boxesOfFailed = "350 box Title\n350 texts\n350 box ToplistContainer\n350 box RetryButton\n"
                                          "350 box DialogPlate\n350 box CloseButton\n";
        script = outOfMoves + "270 tap give_up_button\n" + boxesOfFailed;
        run = RunShippedGrell(folder,
                              "--frames 351" + boss + ShotOption("boss_failed", size) + window +
                                  folder.Write("failed.txt", script),
                              ENGLISH);
        ASSERT_EQ(run.status, 0) << run.errors;
        boxes = BoxesByName(run.output);
        ExpectInsideAndApart(boxes, size, swipe, run.output);
        ExpectInsideAndApart(boxes, size, failed, run.output);
        if (size.width == 320)
            ExpectTextsLegible(run.output, size, endTexts);
        ExpectCloseCross(boxes, size, "CloseButton", "DialogPlate", {"Title"});
        if ((size.width == 320 || size.width == 1440) && boxes.count("give_up_button") != 0)
        {
            script = outOfMoves + TapAt(boxes["give_up_button"], 270) + boxesOfFailed;
            run = RunShippedGrell(folder, "--frames 351" + boss + window + folder.Write("touch.txt", script));
            ASSERT_EQ(run.status, 0) << run.errors;
            EXPECT_EQ(1, Occurrences(run.output, "level 4 failed")) << run.output;
            EXPECT_EQ(BoxesByName(run.output).count("RetryButton"), 1u) << "no failed dialog\n" << run.output;
        }

        TempFolder mapFolder;
        ASSERT_TRUE(KeepLevelsWon(mapFolder, 10));
        script =
            "80 tap PlayButton\n150 tap CollaborationBlock\n219 box title_text\n219 texts\n219 box description_text\n"
            "219 box Helpers\n219 box AskButton\n219 box buy_button_offline\n"
            "219 box CollaborationDialogView/panel\n219 box CollaborationDialogView/CloseButton\n";
        run = RunShippedGrell(mapFolder,
                              "--frames 220" + ShotOption("lock", size) + window + mapFolder.Write("lock.txt", script),
                              ENGLISH);
        ASSERT_EQ(run.status, 0) << run.errors;
        boxes = BoxesByName(run.output);
        ExpectInsideAndApart(boxes, size, lock, run.output);
        ExpectCloseCross(boxes, size, "CollaborationDialogView/CloseButton", "CollaborationDialogView/panel",
                         {"title_text", "description_text"});
        if (size.width == 320)
            ExpectTextsLegible(run.output, size, lockTexts);
    }
}

// Offline, out of moves in a level of one move (the apple at (2, 6) down with the one below), in
// each shipped language at a small phone's, the default and a landscape window: the grey
// button's label stands on its button and is drawn as large as the give-up button's, breaking
// onto a second line rather than shrinking.
TEST(GrellLayout, TheOfflineLabelOfTheOutOfMovesOfferIsAsLargeAsTheGiveUpLabel)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    const char* const languages[] = {"LC_ALL=en_US.UTF-8", "LC_ALL=de_DE.UTF-8", "LC_ALL=ru_RU.UTF-8"};
    const std::string level = " --seed 1 --level " + LEVELS + "failed/level1.json";
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const std::string window =
            " --headless --offline -w " + std::to_string(size.width) + " -h " + std::to_string(size.height);
        TempFolder folder;
        SRun run =
            RunShippedGrell(folder, "--frames 101" + level + window + " --input " +
                                        folder.Write("grid.txt", "60 tap GoalSwipeView\n100 box BackgroundView\n"));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> grid = BoxesByName(run.output);
        ASSERT_EQ(grid.count("BackgroundView"), 1u) << run.output;
        const std::string script = "60 tap GoalSwipeView\n" + SwapDown(grid.at("BackgroundView"), 2, 6, 150) +
                                   "495 box buy_button_offline\n495 box OfflineText\n495 box GiveUpText\n";
        for (const char* language : languages)
        {
            SCOPED_TRACE(language);
            run = RunShippedGrell(
                folder, "--frames 496" + level + window + " --input " + folder.Write("offer.txt", script), language);
            ASSERT_EQ(run.status, 0) << run.errors;
            const std::map<std::string, SBox> boxes = BoxesByName(run.output);
            ASSERT_EQ(boxes.count("OfflineText"), 1u) << run.output;
            ASSERT_EQ(boxes.count("GiveUpText"), 1u) << run.output;
            ExpectOnPlateAndApart(boxes, "OfflineText", "buy_button_offline", {});
            const SBox& offline = boxes.at("OfflineText");
            const SBox& giveUp = boxes.at("GiveUpText");
            EXPECT_GE(offline.textSize, giveUp.textSize) << Describe(offline);
            EXPECT_GE(offline.bottom - offline.top, giveUp.bottom - giveUp.top)
                << Describe(offline) << " is drawn smaller than " << Describe(giveUp);
        }
    }
}

// Online, out of moves in a level of one move at a small phone's, the default and a landscape
// window: the offer's price stands over its buy button with the gold bar it is paid in right
// after it on the same line, apart from each other, from the buttons and from every other text,
// inside the window and drawn at least as large as the give-up button's label. Then offline on
// the same documents folder, which keeps the prices fetched online: the grey offline button
// stands in for the priced one, and its tap never reads as a purchase that failed.
TEST(GrellLayout, TheOutOfMovesPriceShowsItsGoldBarAndOfflineTheOfflineButtonStands)
{
    using GrellSessionSupport::KeptText;
    using GrellSessionSupport::MakeBundle;
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    // The map, online, fetches the products and keeps them.
    ASSERT_EQ(GrellSessionSupport::RunGrell(
                  folder, bundle, "--headless --frames 300 --input " + folder.Write("map.txt", "60 tap PlayButton\n"))
                  .status,
              0);
    ASSERT_TRUE(GrellSessionSupport::Contains(KeptText(folder, "products.dat"), "5100"))
        << KeptText(folder, "products.dat");
    const std::string level = " --seed 1 --level " + LEVELS + "failed/level1.json";
    std::string offlineSwap;
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const std::string window =
            " --headless -w " + std::to_string(size.width) + " -h " + std::to_string(size.height);
        SRun run = GrellSessionSupport::RunGrell(
            folder, bundle,
            "--frames 101" + level + window + " --input " +
                folder.Write("grid.txt", "60 tap GoalSwipeView\n100 box BackgroundView\n"));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> grid = BoxesByName(run.output);
        ASSERT_EQ(grid.count("BackgroundView"), 1u) << run.output;
        const std::string swap = SwapDown(grid.at("BackgroundView"), 2, 6, 150);
        if (size.width == 540)
            offlineSwap = swap;
        const std::string script = "60 tap GoalSwipeView\n" + swap +
                                   "495 box priceText\n495 box price_icon\n495 box buy_button\n"
                                   "495 box give_up_button\n495 box GiveUpText\n495 box SwipePlate\n495 texts\n";
        run = GrellSessionSupport::RunGrell(folder, bundle,
                                            "--frames 496" + level + window + ShotOption("out_of_moves_price", size) +
                                                " --input " + folder.Write("offer.txt", script));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        for (const char* name : {"priceText", "price_icon", "buy_button", "give_up_button", "GiveUpText", "SwipePlate"})
            ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << run.output;
        const SBox& price = boxes.at("priceText");
        const SBox& bar = boxes.at("price_icon");
        const SBox& giveUp = boxes.at("GiveUpText");
        ExpectWithinPlate(boxes, size, "SwipePlate", {"priceText", "price_icon"}, 0.0f);
        for (const char* name : {"priceText", "price_icon"})
        {
            EXPECT_TRUE(Inside(boxes.at(name), size)) << name << ": " << Describe(boxes.at(name));
            for (const char* button : {"buy_button", "give_up_button"})
                EXPECT_FALSE(Overlap(boxes.at(name), boxes.at(button)))
                    << name << " " << Describe(boxes.at(name)) << " overlaps " << button << " "
                    << Describe(boxes.at(button));
        }
        // As large as a label, and a line that reads on a phone.
        EXPECT_GE(price.textSize, giveUp.textSize) << Describe(price) << " is drawn smaller than " << Describe(giveUp);
        EXPECT_GE(price.bottom - price.top, LEGIBLE_HEIGHT) << Describe(price);
        // The bar right after the number, on its line, about as tall as the digits.
        EXPECT_GE(bar.left, price.right) << Describe(bar) << " overlaps the price " << Describe(price);
        EXPECT_LT(bar.left - price.right, (bar.right - bar.left) * 0.5f)
            << Describe(bar) << " stands away from the price " << Describe(price);
        EXPECT_NEAR(bar.CentreY(), price.CentreY(), (bar.bottom - bar.top) * 0.25f)
            << Describe(bar) << " is not on the line of " << Describe(price);
        EXPECT_GE(bar.bottom - bar.top, (price.bottom - price.top) * 0.8f) << Describe(bar);
        EXPECT_LE(bar.bottom - bar.top, (price.bottom - price.top) * 2.5f) << Describe(bar);
        // No other text shown meets the price or its bar.
        int others = 0;
        for (const auto& screen : TextsByScreen(run.output))
        {
            for (const SText& text : screen.second)
            {
                const bool itself = std::abs(text.box.left - price.left) < 0.5f &&
                                    std::abs(text.box.top - price.top) < 0.5f &&
                                    std::abs(text.box.right - price.right) < 0.5f;
                if (itself)
                    continue;
                ++others;
                EXPECT_FALSE(Overlap(text.box, price)) << text.source << " " << Describe(text.box);
                EXPECT_FALSE(Overlap(text.box, bar)) << text.source << " " << Describe(text.box);
            }
        }
        EXPECT_GT(others, 0) << run.output;
    }
    ASSERT_FALSE(offlineSwap.empty());
    // Offline with those prices kept: the grey button, no price, and its tap says no network.
    const SRun offline = GrellSessionSupport::RunGrell(
        folder, bundle,
        "--frames 600 --offline --headless -w 540 -h 960" + level + " --input " +
            folder.Write("offline.txt", "60 tap GoalSwipeView\n" + offlineSwap +
                                            "495 box buy_button\n495 box priceText\n495 box price_icon\n"
                                            "495 box buy_button_offline\n500 tap buy_button_offline\n"
                                            "590 texts\n"));
    ASSERT_EQ(offline.status, 0) << offline.errors;
    const std::map<std::string, SBox> boxes = BoxesByName(offline.output);
    EXPECT_EQ(boxes.count("buy_button_offline"), 1u) << offline.output;
    for (const char* name : {"buy_button", "priceText", "price_icon"})
        EXPECT_TRUE(GrellSessionSupport::Contains(offline.output, std::string("box ") + name + " none\n"))
            << name << "\n"
            << offline.output;
    EXPECT_FALSE(GrellSessionSupport::Contains(offline.output, "payment.booster.title")) << offline.output;
    EXPECT_FALSE(GrellSessionSupport::Contains(offline.errors, "; nothing tapped")) << offline.errors;
}

// A tap on the centre of the menu's Play button and the swap that wins level 1, both at the
// places a first run found them, land on what is drawn there.
TEST(GrellLayout, ATapOnAButtonsCentreAndASwapLandWhereTheyAreDrawn)
{
    const SSize sizes[] = {{320, 480}, {768, 1024}};
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        const std::string window = " -w " + std::to_string(size.width) + " -h " + std::to_string(size.height);

        const std::string find = folder.Write("find.txt", "79 box PlayButton\n");
        SRun run = RunShippedGrell(folder, "--headless --offline --frames 80" + window + " --input " + find);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> menu = BoxesByName(run.output);
        ASSERT_EQ(menu.count("PlayButton"), 1u) << run.output;
        const SBox play = menu.at("PlayButton");
        std::ostringstream tap;
        tap << "80 down " << play.CentreX() << " " << play.CentreY() << "\n81 up " << play.CentreX() << " "
            << play.CentreY() << "\n149 box TopBarPanel\n";
        const std::string tapScript = folder.Write("tap.txt", tap.str());
        run = RunShippedGrell(folder, "--headless --offline --frames 150" + window + " --input " + tapScript);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(BoxesByName(run.output).count("TopBarPanel"), 1u) << "the map is not shown\n" << run.output;

        const std::string level = " --seed 1 --level " + LEVELS + "won/level1.json";
        const std::string grid = folder.Write("grid.txt", LEVEL_BOXES);
        run = RunShippedGrell(folder, "--headless --offline --frames 141" + window + level + " --input " + grid);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> screen = BoxesByName(run.output);
        ASSERT_EQ(screen.count("BackgroundView"), 1u) << run.output;
        const std::string swap =
            folder.Write("swap.txt", "60 tap GoalSwipeView\n" + SwapThatWinsLevelOne(screen.at("BackgroundView"), 150));
        run = RunShippedGrell(folder, "--headless --offline --frames 400" + window + level + " --input " + swap);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(1, Occurrences(run.output, "level 1 completed, ")) << run.output;
    }
}

// A size change mid-level, by the script as a person resizing the window, by a development size
// key, or given at the start: the level screen is laid out the same for the same size.
TEST(GrellLayout, ASizeChangeMidLevelLaysTheScreenOutAsAStartAtThatSize)
{
    const std::string level = " --headless --offline --frames 141 --seed 1 --level " + LEVELS + "won/level1.json";
    const struct
    {
        const char* how;
        const char* options;
        const char* change;
    } cases[] = {
        {"a resize", "", "100 size 360 640\n"},
        {"the next size key", " --debug-keys", "100 key next-size\n"},
        {"the swap size key", " --debug-keys", "100 key swap-size\n"},
    };
    const SSize sizes[] = {{360, 640}, {600, 1024}, {960, 540}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].how);
        TempFolder folder;
        const std::string changed = folder.Write("changed.txt", std::string(cases[i].change) + LEVEL_BOXES);
        const SRun resized = RunShippedGrell(folder, level + cases[i].options + " --input " + changed);
        ASSERT_EQ(resized.status, 0) << resized.errors;
        const std::string boxes = folder.Write("boxes.txt", LEVEL_BOXES);
        const SRun started = RunShippedGrell(folder, level + " -w " + std::to_string(sizes[i].width) + " -h " +
                                                         std::to_string(sizes[i].height) + " --input " + boxes);
        ASSERT_EQ(started.status, 0) << started.errors;

        const auto expected = Boxes(started.output);
        const auto found = Boxes(resized.output);
        ASSERT_EQ(expected.size(), 3u) << started.output;
        ASSERT_EQ(found.size(), expected.size()) << resized.output;
        for (size_t b = 0; b < expected.size(); ++b)
        {
            EXPECT_EQ(found[b].first, expected[b].first);
            EXPECT_NEAR(found[b].second.left, expected[b].second.left, 0.5f) << expected[b].first;
            EXPECT_NEAR(found[b].second.top, expected[b].second.top, 0.5f) << expected[b].first;
            EXPECT_NEAR(found[b].second.right, expected[b].second.right, 0.5f) << expected[b].first;
            EXPECT_NEAR(found[b].second.bottom, expected[b].second.bottom, 0.5f) << expected[b].first;
        }
    }
}

// Needs a display (Xvfb will do). The window is made smaller in the middle of level 1; the game
// goes on at the new size, and the winning swap, where the board now is, wins it.
TEST(GrellLayout, WindowResizedMidLevelKeepsPlaying)
{
    if (NeedsDisplay())
        GTEST_SKIP() << "no display";
    TempFolder folder;
    // Where the board stands in a window of the new size.
    const std::string level = " --offline --seed 1 --level " + LEVELS + "won/level1.json";
    const std::string grid = folder.Write("grid.txt", LEVEL_BOXES);
    SRun run = RunShippedGrell(folder, "--headless --frames 141 -w 360 -h 640" + level + " --input " + grid);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::map<std::string, SBox> screen = BoxesByName(run.output);
    ASSERT_EQ(screen.count("BackgroundView"), 1u) << run.output;

    const std::string script = folder.Write("resize.txt", "60 tap GoalSwipeView\n100 size 360 640\n" +
                                                              SwapThatWinsLevelOne(screen.at("BackgroundView"), 150));
    const std::string shot = folder.Path() + "resized.png";
    run = RunShippedGrell(folder, "--frames 400" + level + " --input " + script + " --screenshot " + shot,
                          "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, "level 1 completed, ")) << run.output;
    GrellSessionSupport::SShot png(shot);
    EXPECT_EQ(png.Image().width, 360);
    EXPECT_EQ(png.Image().height, 640);
}

// The message centre, online with a friend's life waiting in the backend: its plate, the
// entry's card with its accept and close buttons stand inside the window, the buttons on the
// card and apart from each other and from the subject. The close button is a small cross, so
// it is not held to the legibility share of the window's width.
TEST(GrellLayout, TheMessageCentreAndTheGoldShopKeepTheirObjectsInsideAndApart)
{
    using GrellSessionSupport::Control;
    using GrellSessionSupport::MakeBundle;
    const SSize sizes[] = {{320, 480}, {540, 960}, {768, 1024}, {1440, 2560}, {1280, 720}};
    const SScreen plate = {"message centre", {"modal_size"}};
    const SScreen centre = {"message centre", {"messages_title", "message_plate"}};
    const SScreen card = {"message card", {"message_subject", "send_button"}};
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = MakeBundle(folder, backend.Port());
    ASSERT_EQ(GrellSessionSupport::RunGrell(folder, bundle, "--headless --frames 240").status, 0);
    // The player's account is the one with balances.
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t balances = store.find("\"balances\": {\"");
    ASSERT_NE(balances, std::string::npos) << store;
    const std::string player = std::to_string(std::atoll(store.c_str() + balances + 14));
    ASSERT_FALSE(Control(backend, "POST", "/_control/friends", "{\"user\":" + player + ",\"friend\":2000}").empty());
    ASSERT_FALSE(Control(backend, "POST", "/_control/message",
                         "{\"to\":" + player + ",\"from\":2000,\"type\":\"giveLife\",\"data\":\"\"}")
                     .empty());
    // The message is kept once fetched, so each size finds it again.
    const std::string input = folder.Write("messages.txt", "60 tap PlayButton\n200 tap ShowMessagesButton\n"
                                                           "299 box modal_size\n299 box messages_title\n"
                                                           "299 box message_plate\n299 box message_subject\n"
                                                           "299 box send_button\n299 box close_button\n");
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const SRun run = GrellSessionSupport::RunGrell(
            folder, bundle,
            "--headless --seed 1 --frames 300 -w " + std::to_string(size.width) + " -h " + std::to_string(size.height) +
                ShotOption("messages", size) + " --input " + input);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ExpectInsideAndApart(boxes, size, plate, run.output);
        ExpectInsideAndApart(boxes, size, centre, run.output);
        ExpectInsideAndApart(boxes, size, card, run.output);
        ExpectOnPlateAndApart(boxes, "send_button", "message_plate", {});
        ExpectCloseCross(boxes, size, "close_button", "message_plate", {"send_button", "message_subject"});
    }
    // The gold shop from the top bar: its title inside the window and legible, its first offer's
    // buy button and the close button inside the window (in landscape the column, not the
    // window's width, sets their size). The buy button is wide enough to tap, its label inside it
    // (the box, which takes in the label, keeps the button's 64 x 24 proportions), apart from the
    // offer's texts and narrower than the offers' spacing (230 units, the shop drawn at 0.88).
    const SScreen shop = {"gold shop", {"title_text"}};
    const std::string gold = folder.Write("shop.txt", "60 tap PlayButton\n160 tap AddHardCurrencyInputButton\n"
                                                      "259 box title_text\n259 box button_buy\n"
                                                      "259 box button_close\n259 box buy_currency_view/panel\n"
                                                      "259 box buy_currency_view/amount_text\n"
                                                      "259 box buy_currency_view/sale_price_text\n");
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const SRun run = GrellSessionSupport::RunGrell(
            folder, bundle,
            "--headless --seed 1 --frames 260 -w " + std::to_string(size.width) + " -h " + std::to_string(size.height) +
                ShotOption("gold_shop", size) + " --input " + gold);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ExpectInsideAndApart(boxes, size, shop, run.output);
        for (const char* name : {"button_buy", "button_close"})
        {
            ASSERT_EQ(boxes.count(name), 1u) << name << " is not shown\n" << run.output;
            EXPECT_TRUE(Inside(boxes.at(name), size)) << name << ": " << Describe(boxes.at(name));
        }
        ExpectCloseCross(boxes, size, "button_close", "buy_currency_view/panel", {"title_text", "button_buy"});
        ExpectOnPlateAndApart(boxes, "button_buy", "buy_currency_view/panel",
                              {"buy_currency_view/amount_text", "buy_currency_view/sale_price_text"});
        const SBox& buy = boxes.at("button_buy");
        const float width = buy.right - buy.left;
        EXPECT_GE(width, 165.0f * ColumnScale(size)) << "buy button " << Describe(buy);
        EXPECT_LT(width, 202.0f * ColumnScale(size)) << "buy button " << Describe(buy);
        EXPECT_NEAR(width / (buy.bottom - buy.top), 64.0f / 24.0f, 0.03f) << "the label leaves " << Describe(buy);
    }
}

// The friend selector of the map's first lock, signed in through the stand-in profile with one
// app friend in the backend: its plate, title, the friend's row and the send button lie inside
// the window and apart, the title and the description on the plate with a margin at each side,
// the close cross on the plate.
TEST(GrellLayout, TheFriendSelectorKeepsItsObjectsInsideAndApart)
{
    using GrellSessionSupport::Control;
    const SSize sizes[] = {{320, 480}, {540, 960}, {768, 1024}, {1440, 2560}, {1280, 720}};
    const SScreen plate = {"friend selector", {"main_panel"}};
    // The lock's dialog under the selector has a description too.
    const std::string description = "multi_friend_selector_dialog_view/description_text";
    const SScreen selector = {"friend selector", {"title_text_details", description, "row_plate", "send_button"}};
    TestBackend backend;
    ASSERT_NE(backend.Port(), 0);
    TempFolder folder;
    const std::string bundle = GrellSessionSupport::MakeBundle(folder, backend.Port());
    ASSERT_TRUE(KeepLevelsWon(folder, 10));
    const std::string profile = "{\"token\":\"token-of-player\",\"permissions\":[\"email\",\"basic_info\"],"
                                "\"cachedLogin\":true,\"user\":{\"id\":\"100\",\"name\":\"Ann Lee\"},\"friends\":[]}";
    folder.Write("data/facebook-profile.json", profile);
    ASSERT_FALSE(Control(backend, "POST", "/_control/profile", profile).empty());
    // The lock's Ask button signs the player in; the friend then joins every account made.
    const std::string ask = "80 tap PlayButton\n150 tap CollaborationBlock\n220 tap AskButton\n";
    ASSERT_EQ(GrellSessionSupport::RunGrell(folder, bundle,
                                            "--headless --frames 300 --input " + folder.Write("connect.txt", ask))
                  .status,
              0);
    const std::string store = Control(backend, "GET", "/_control/store");
    const size_t accounts = store.find("\"accounts\": [");
    ASSERT_NE(accounts, std::string::npos) << store;
    std::istringstream ids(store.substr(accounts + 13));
    long long id = 0;
    char separator = 0;
    while (ids >> id)
    {
        ASSERT_FALSE(
            Control(backend, "POST", "/_control/friends", "{\"user\":" + std::to_string(id) + ",\"friend\":2000}")
                .empty());
        if (!(ids >> separator) || separator != ',')
            break;
    }
    const std::string lines = "399 box main_panel\n399 box title_text_details\n399 box row_plate\n"
                              "399 box send_button\n399 box exit_button\n399 box " +
                              description + "\n";
    const std::string input = folder.Write("ask.txt", ask + lines);
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const SRun run = GrellSessionSupport::RunGrell(folder, bundle,
                                                       "--headless --frames 400 -w " + std::to_string(size.width) +
                                                           " -h " + std::to_string(size.height) +
                                                           ShotOption("friend_selector", size) + " --input " + input);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ExpectInsideAndApart(boxes, size, plate, run.output);
        ExpectInsideAndApart(boxes, size, selector, run.output);
        ExpectWithinPlate(boxes, size, "main_panel", {"title_text_details", description}, 40.0f);
        ExpectCloseCross(boxes, size, "exit_button", "main_panel", {"title_text_details", description, "row_plate"});
    }
}

// A side panel opened in a landscape window, or a window made landscape with the panel open,
// stands with the map it pushes side by side inside the window: neither is pushed out of it.
TEST(GrellLayout, ASidePanelInLandscapeKeepsItselfAndThePushedMapInsideTheWindow)
{
    const struct
    {
        SSize start;
        SSize shown;
        const char* resize;
    } cases[] = {
        {{1280, 720}, {1280, 720}, ""},
        {{540, 960}, {900, 600}, "220 size 900 600\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(SizeName(c.start) + " shown at " + SizeName(c.shown));
        TempFolder folder;
        const std::string script = std::string("80 tap PlayButton\n150 tap ShowSettingsButton\n") + c.resize +
                                   "299 box map_settings_view\n299 box MapView\n";
        const SRun run =
            RunShippedGrell(folder, "--headless --offline --frames 300 -w " + std::to_string(c.start.width) + " -h " +
                                        std::to_string(c.start.height) + " --input " +
                                        folder.Write("panel.txt", script) + ShotOption("side_panel", c.shown));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ASSERT_EQ(boxes.count("map_settings_view"), 1u) << run.output;
        ASSERT_EQ(boxes.count("MapView"), 1u) << run.output;
        const SBox& panel = boxes.at("map_settings_view");
        const SBox& map = boxes.at("MapView");
        const float width = static_cast<float>(c.shown.width);
        EXPECT_GE(panel.left, -0.5f) << Describe(panel);
        EXPECT_LE(map.right, width + 0.5f) << "the map is pushed out: " << Describe(map);
        // Side by side: the map starts where the panel ends.
        EXPECT_NEAR(map.left, panel.right, 1.0f) << Describe(panel) << " " << Describe(map);
        // Centred together: as much room is left on either side.
        EXPECT_NEAR(panel.left, width - map.right, 1.0f) << Describe(panel) << " " << Describe(map);
    }
}

// Where the window is wider than the board, the band beside it and the one below it show the
// level screen's background: no frame line stands there.
TEST(GrellLayout, NoFrameLineStandsBesideTheBoard)
{
    const SSize sizes[] = {{320, 480}, {768, 1024}, {1280, 720}};
    // The colour the frame lines were drawn in.
    const int line[3] = {96, 64, 36};
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        TempFolder folder;
        const std::string shot = Screenshot::Path("board_sides_" + SizeName(size));
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(shot).parent_path(), error);
        // A level without a lesson, whose veil would darken the band.
        const SRun run = RunShippedGrell(
            folder, "--headless --offline --frames 141 --seed 1 --level " + std::string(GRELL_RES_DIR) +
                        "/levels/level3.json -w " + std::to_string(size.width) + " -h " + std::to_string(size.height) +
                        " --input " + folder.Write("board.txt", LEVEL_BOXES) + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> boxes = BoxesByName(run.output);
        ASSERT_EQ(boxes.count("BackgroundView"), 1u) << run.output;
        const SBox tiles = Tiles(boxes.at("BackgroundView"));
        const float tile = (tiles.bottom - tiles.top) / 8.0f;
        GrellSessionSupport::SShot png(shot);
        const CImage& image = png.Image();
        ASSERT_EQ(image.width, size.width);
        const int channels = CImage::GetBytesPerPixel(image.format);
        ASSERT_GE(channels, 3);
        const auto lined = [&](int x, int y)
        {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                return false;
            const unsigned char* p = image.pixels + (static_cast<size_t>(y) * image.width + x) * channels;
            for (int c = 0; c < 3; ++c)
            {
                if (std::abs(p[c] - line[c]) > 6)
                    return false;
            }
            return true;
        };
        // Left and right of the board down its height, and below it across its width, up to a
        // tile away (where the lines stood), two pixels clear of the cells' own rims.
        int found = 0;
        for (int y = static_cast<int>(tiles.top); y < static_cast<int>(tiles.bottom); ++y)
        {
            for (int x = static_cast<int>(tiles.left - tile); x < static_cast<int>(tiles.left) - 2; ++x)
                found += lined(x, y) ? 1 : 0;
            for (int x = static_cast<int>(tiles.right) + 2; x < static_cast<int>(tiles.right + tile); ++x)
                found += lined(x, y) ? 1 : 0;
        }
        for (int y = static_cast<int>(tiles.bottom) + 2; y < static_cast<int>(tiles.bottom + tile * 0.75f); ++y)
        {
            for (int x = static_cast<int>(tiles.left); x < static_cast<int>(tiles.right); ++x)
                found += lined(x, y) ? 1 : 0;
        }
        EXPECT_EQ(found, 0) << "frame-line pixels beside the board " << Describe(tiles);
    }
}

// Once the last level is won, the map's end shows where the map ends: the balloon of levels still
// growing and its "More soon" label stand inside the map's column, legible, clear of the last
// episode's stations (their plates, stars, numbers and portraits) and of the bars, and off the
// path: the same map with the last level not yet won shows neither, and no path where they stand.
// A tap on the balloon opens its dialog.
TEST(GrellLayout, TheMapsEndStandsClearOfTheStationsThePathAndTheBars)
{
    const SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    // The path's colours in the map's pictures: its middle and its rim.
    const int pathColours[2][3] = {{222, 196, 140}, {150, 116, 70}};
    std::string stations;
    for (int station = 1; station <= 10; ++station)
        stations += "149 box section_3/station_" + std::to_string(station) + "\n";
    const std::string boxes = "80 tap PlayButton\n149 box characters\n149 box more_levels_text\n149 box TopBarPanel\n"
                              "149 box BottomBarPanel\n" +
                              stations;
    for (const SSize& size : sizes)
    {
        SCOPED_TRACE(SizeName(size));
        const std::string window = " --headless --offline -w " + std::to_string(size.width) + " -h " +
                                   std::to_string(size.height) + " --input ";
        TempFolder won;
        ASSERT_TRUE(KeepLevelsWon(won, 30));
        SRun run = RunShippedGrell(
            won, "--frames 150" + ShotOption("map_end", size) + window + won.Write("end.txt", boxes), ENGLISH);
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> shown = BoxesByName(run.output);
        ASSERT_EQ(shown.count("characters"), 1u) << "no balloon\n" << run.output;
        ASSERT_EQ(shown.count("more_levels_text"), 1u) << "no label\n" << run.output;
        const SBox& end = shown.at("characters");
        const SBox& label = shown.at("more_levels_text");
        EXPECT_GE(label.textSize, LEGIBLE_HEIGHT) << Describe(label);
        // The label goes with the balloon.
        EXPECT_TRUE(label.left >= end.left && label.top >= end.top && label.right <= end.right &&
                    label.bottom <= end.bottom)
            << Describe(label) << " outside " << Describe(end);
        // The map fills the window's width, or in landscape the portrait column at its centre.
        const float column = size.width > size.height ? size.height * 9.0f / 16.0f : size.width;
        EXPECT_GE(end.left, (size.width - column) * 0.5f) << Describe(end);
        EXPECT_LE(end.right, (size.width + column) * 0.5f) << Describe(end);
        EXPECT_TRUE(Inside(end, size)) << Describe(end);
        for (const auto& [name, box] : shown)
        {
            if (name == "characters" || name == "more_levels_text")
                continue;
            EXPECT_FALSE(Overlap(end, box))
                << "the map's end " << Describe(end) << " is over " << name << " " << Describe(box);
        }
        ASSERT_EQ(shown.count("section_3/station_1"), 1u) << run.output;

        TempFolder before;
        ASSERT_TRUE(KeepLevelsWon(before, 29));
        const std::string shot = Screenshot::Path("layout_map_before_end_" + SizeName(size));
        run = RunShippedGrell(before, "--frames 150 --screenshot " + shot + window + before.Write("before.txt", boxes));
        ASSERT_EQ(run.status, 0) << run.errors;
        const std::map<std::string, SBox> hidden = BoxesByName(run.output);
        EXPECT_EQ(hidden.count("characters"), 0u) << "the map's end shows before the last level is won";
        ASSERT_EQ(hidden.count("section_3/station_1"), 1u) << run.output;
        // The same map, at the same place.
        EXPECT_NEAR(hidden.at("section_3/station_1").top, shown.at("section_3/station_1").top, 1.0f);
        GrellSessionSupport::SShot png(shot);
        const CImage& image = png.Image();
        ASSERT_EQ(image.width, size.width);
        const int channels = CImage::GetBytesPerPixel(image.format);
        ASSERT_GE(channels, 3);
        int onPath = 0;
        for (int y = std::max(0, static_cast<int>(end.top)); y < std::min(image.height, static_cast<int>(end.bottom));
             ++y)
        {
            for (int x = std::max(0, static_cast<int>(end.left));
                 x < std::min(image.width, static_cast<int>(end.right)); ++x)
            {
                const unsigned char* p = image.pixels + (static_cast<size_t>(y) * image.width + x) * channels;
                for (const int(&colour)[3] : pathColours)
                    onPath += std::abs(p[0] - colour[0]) <= 12 && std::abs(p[1] - colour[1]) <= 12 &&
                                      std::abs(p[2] - colour[2]) <= 12
                                  ? 1
                                  : 0;
            }
        }
        EXPECT_EQ(onPath, 0) << "path pixels under the map's end " << Describe(end);

        run = RunShippedGrell(won, "--frames 220" + window +
                                       won.Write("tap.txt", "80 tap PlayButton\n150 tap characters\n"
                                                            "219 box growing_more_levels_view\n"));
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(BoxesByName(run.output).count("growing_more_levels_view"), 1u)
            << "a tap on the balloon opens no dialog\n"
            << run.output << run.errors;
    }
}
