// Runs the grell executable through every screen a player reaches offline, in each shipped
// language at a small phone's window, the default one and a landscape one, and checks that every
// text shown lies inside the window, on the plate it is written on and inside the button it
// labels ("box" and "texts" script lines). One test per walk, its nine runs side by side.
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using GrellSessionSupport::Describe;
using GrellSessionSupport::LevelFiles;
using GrellSessionSupport::LEVELS;
using GrellSessionSupport::SBox;
using GrellSessionSupport::SRun;
using GrellSessionSupport::SSize;

namespace
{
struct SText
{
    std::string source;
    SBox box;
};

// A line a run printed: "box NAME LEFT TOP RIGHT BOTTOM [text SIZE]", "box NAME none",
// "texts NAME none" or "text LEFT TOP RIGHT BOTTOM SOURCE".
struct SLine
{
    std::string word;
    std::string name;
    bool found = false;
    SBox box;
};

std::vector<SLine> Parse(const std::string& output)
{
    std::vector<SLine> printed;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream words(line);
        SLine entry;
        if (GrellSessionSupport::ParseBoxLine(line, entry.name, entry.box))
        {
            entry.word = "box";
            entry.found = entry.box.found;
        }
        else if (!(words >> entry.word))
            continue;
        else if (entry.word == "texts" && words >> entry.name)
            entry.found = false;
        else if (entry.word == "text" &&
                 words >> entry.box.left >> entry.box.top >> entry.box.right >> entry.box.bottom)
            std::getline(words >> std::ws, entry.name);
        else
            continue;
        printed.push_back(entry);
    }
    return printed;
}

// A screen: the object its texts are under, and the plates they are written on, as paths under
// it. A plate is a picture without texts of its own: a box takes in the object's children, so a
// button's box holds its label whatever its size.
// Its buttons, paths under it too, are pictures with their labels as children: a button's box
// takes in its label, so a label that leaves its picture makes an edge of the box.
struct SScreen
{
    const char* root;
    std::vector<std::string> plates;
    std::vector<std::string> buttons;
};

// The script lines that print a screen's plates, its buttons with the texts under each, then its
// own box and the texts under it.
std::string PrintScreen(int frame, const SScreen& screen)
{
    std::ostringstream lines;
    for (const std::string& plate : screen.plates)
        lines << frame << " box " << screen.root << "/" << plate << "\n";
    for (const std::string& button : screen.buttons)
        lines << frame << " box " << screen.root << "/" << button << "\n"
              << frame << " texts " << screen.root << "/" << button << "\n";
    lines << frame << " box " << screen.root << "\n" << frame << " texts " << screen.root << "\n";
    return lines.str();
}

// The least height of a text's glyph box that still reads on a phone: fitting may shrink a text,
// not to nothing.
const float LEGIBLE_HEIGHT = 7.0f;

// Every text under the screen lies inside the window, legible, and wholly on the smallest of the
// screen's plates its centre lies on. The screen's texts follow the occurrence-th "box ROOT" line;
// its plates are the boxes printed last before it.
void ExpectTextsOnTheirPlates(const std::vector<SLine>& printed, int occurrence, int width, int height,
                              const SScreen& screen, const std::string& output)
{
    SCOPED_TRACE(screen.root);
    size_t at = 0;
    for (int seen = -1; at < printed.size(); ++at)
        if (printed[at].word == "box" && printed[at].name == screen.root && ++seen == occurrence)
            break;
    ASSERT_LT(at, printed.size()) << screen.root << " is not printed\n" << output;
    ASSERT_TRUE(printed[at].found) << screen.root << " is not shown\n" << output;
    std::map<std::string, SBox> plates;
    for (size_t i = 0; i < at; ++i)
        if (printed[i].word == "box" && printed[i].found)
            plates[printed[i].name] = printed[i].box;
    const SBox window{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    int texts = 0;
    for (size_t i = at + 1; i < printed.size() && printed[i].word == "text"; ++i, ++texts)
    {
        const SLine& text = printed[i];
        EXPECT_TRUE(window.Holds(text.box)) << text.name << " " << Describe(text.box) << " leaves the window";
        EXPECT_GE(text.box.Height(), LEGIBLE_HEIGHT) << text.name << " " << Describe(text.box);
        const float x = (text.box.left + text.box.right) * 0.5f;
        const float y = (text.box.top + text.box.bottom) * 0.5f;
        const SBox* under = nullptr;
        std::string underName;
        for (const std::string& plate : screen.plates)
        {
            const auto found = plates.find(std::string(screen.root) + "/" + plate);
            if (found == plates.end() || !found->second.HoldsPoint(x, y))
                continue;
            if (under == nullptr || found->second.Area() < under->Area())
            {
                under = &found->second;
                underName = plate;
            }
        }
        if (under != nullptr)
        {
            EXPECT_TRUE(under->Holds(text.box))
                << text.name << " " << Describe(text.box) << " leaves " << underName << " " << Describe(*under);
        }
    }
    EXPECT_GT(texts, 0) << "no texts under " << screen.root << "\n" << output;
}

// A label keeps a pixel clear of every edge of its button: the button's box is the union of its
// picture and its labels, so a label that reaches an edge of the box has left the picture.
const float LABEL_CLEARANCE = 1.0f;

// Every text under each shown button of the screen keeps inside it. The button's texts follow
// the occurrence-th "box ROOT/BUTTON" line.
void ExpectLabelsInsideTheirButtons(const std::vector<SLine>& printed, int occurrence, const SScreen& screen)
{
    for (const std::string& button : screen.buttons)
    {
        const std::string path = std::string(screen.root) + "/" + button;
        SCOPED_TRACE(path);
        size_t at = 0;
        for (int seen = -1; at < printed.size(); ++at)
            if (printed[at].word == "box" && printed[at].name == path && ++seen == occurrence)
                break;
        ASSERT_LT(at, printed.size()) << path << " is not printed";
        // A button the screen does not show (the offline one while online) has no labels to check.
        if (!printed[at].found)
            continue;
        const SBox& box = printed[at].box;
        const SBox inner{box.left + LABEL_CLEARANCE, box.top + LABEL_CLEARANCE, box.right - LABEL_CLEARANCE,
                         box.bottom - LABEL_CLEARANCE};
        int labels = 0;
        for (size_t i = at + 1; i < printed.size() && printed[i].word == "text"; ++i, ++labels)
        {
            EXPECT_TRUE(inner.Holds(printed[i].box))
                << printed[i].name << " " << Describe(printed[i].box) << " leaves its button " << Describe(box);
            EXPECT_GE(printed[i].box.Height(), LEGIBLE_HEIGHT) << printed[i].name << " " << Describe(printed[i].box);
        }
        EXPECT_GT(labels, 0) << "no label on " << path;
    }
}

struct SStep
{
    int frame;
    // A screen whose texts are printed at that frame, or an action.
    SScreen screen;
    const char* action;
};

// A walk through some screens: the options of the run (LEVELS stands for the test data's level
// folder), the level files its bundle copy replaces, and what its data folder holds at start.
struct SWalk
{
    std::string options;
    std::vector<SStep> steps;
    LevelFiles levels;
    std::function<bool(const TempFolder&)> prepare;
};

// A small phone's window, the default one and a landscape desktop window.
const SSize SIZES[] = {{320, 480}, {540, 960}, {1280, 720}};
const char* const LANGUAGES[] = {"en_US.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"};

// Runs the walk in every language at every size, side by side, and checks each screen it prints.
void ExpectEveryTextFitsOnTheWalk(const SWalk& walk)
{
    struct SCase
    {
        SCase(const char* language, SSize size) : language(language), size(size) {}
        const char* language;
        SSize size;
        TempFolder folder;
        std::string bundle;
        bool prepared = false;
        SRun run;
    };
    // Each run keeps its own folder, which does not move.
    std::deque<SCase> cases;
    for (const char* language : LANGUAGES)
        for (const SSize& size : SIZES)
            cases.emplace_back(language, size);
    std::string script;
    int last = 0;
    for (const SStep& step : walk.steps)
    {
        script += step.action != nullptr ? std::to_string(step.frame) + " " + step.action + "\n"
                                         : PrintScreen(step.frame, step.screen);
        last = std::max(last, step.frame);
    }
    std::string options = walk.options;
    const size_t levels = options.find("LEVELS");
    if (levels != std::string::npos)
        options.replace(levels, 6, LEVELS);
    for (SCase& c : cases)
    {
        c.bundle =
            walk.levels.empty()
                ? std::string(GRELL_RES_DIR)
                : GrellSessionSupport::MakeBundleWithLevels(c.folder, GrellSessionSupport::ClosedPort(), walk.levels);
        c.prepared = !c.bundle.empty() && (!walk.prepare || walk.prepare(c.folder));
    }
    std::vector<std::thread> runs;
    for (SCase& c : cases)
    {
        if (!c.prepared)
            continue;
        const std::string arguments = "--headless --offline --frames " + std::to_string(last + 1) + options + " -w " +
                                      std::to_string(c.size.width) + " -h " + std::to_string(c.size.height) +
                                      " --input " + c.folder.Write("walk.txt", script);
        runs.emplace_back(
            [&c, arguments] {
                c.run =
                    GrellSessionSupport::RunGrell(c.folder, c.bundle, arguments, std::string("LC_ALL=") + c.language);
            });
    }
    for (std::thread& run : runs)
        run.join();
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.size.width) + "x" +
                     std::to_string(c.size.height));
        ASSERT_TRUE(c.prepared) << "the data folder or bundle copy could not be made";
        ASSERT_EQ(c.run.status, 0) << c.run.errors;
        const std::vector<SLine> printed = Parse(c.run.output);
        std::map<std::string, int> occurrences;
        for (const SStep& step : walk.steps)
        {
            if (step.action != nullptr)
                continue;
            const int occurrence = occurrences[step.screen.root]++;
            ExpectTextsOnTheirPlates(printed, occurrence, c.size.width, c.size.height, step.screen, c.run.output);
            ExpectLabelsInsideTheirButtons(printed, occurrence, step.screen);
        }
    }
}
} // namespace

// The boss level of one move: its goals banner, its lesson, its screen, the settings panel, the
// question before quitting, the dialog after it, then the map's top bar and settings panel.
TEST(GrellTexts, TheBossLevelsScreensAndDialogsHoldTheirTexts)
{
    ExpectEveryTextFitsOnTheWalk(
        {" --seed 1 --level LEVELSboss/level4.json",
         {
             {59, {"GoalSwipeView", {}, {}}, nullptr},
             {60, {}, "tap GoalSwipeView"},
             {94, {"TutorialPiecesSceneObject", {"lesson_plate"}, {}}, nullptr},
             {95, {}, "tap button_green"},
             {140, {"BossInfoPanelView", {}, {}}, nullptr},
             {141, {}, "tap BoosterPanelView/SettingsButton"},
             {200, {"level_settings_view", {"SettingsPlate"}, {}}, nullptr},
             {201, {}, "tap button_green_3"},
             {260, {"quit_game_swipe_view", {"SwipePlate"}, {"continue_button", "quit_button"}}, nullptr},
             {261, {}, "tap quit_button"},
             {330, {"QuitGameOverDialogView", {"DialogPlate", "ToplistBounds"}, {"RetryButton"}}, nullptr},
             {331, {}, "tap QuitGameOverDialogView/CloseButton"},
             {420, {"TopBarView", {"TopBarPanel"}, {}}, nullptr},
             {421, {}, "tap ShowSettingsButton"},
             {480, {"map_settings_view", {"modal_size"}, {}}, nullptr},
         },
         {},
         {}});
}

// From the main menu (its settings panel, the connect dialog without a network, the question
// before leaving) to the map, level 1's dialog, its goals banner and its first lesson.
TEST(GrellTexts, TheMenusDialogsAndTheFirstLevelsHoldTheirTexts)
{
    ExpectEveryTextFitsOnTheWalk(
        {"",
         {
             {60, {"MainMenu", {"MenuPlate"}, {}}, nullptr},
             {61, {}, "tap SettingsButton"},
             {120, {"main_menu_settings_view", {"modal_size"}, {}}, nullptr},
             {121, {}, "tap endlevelbutton"},
             {170, {}, "tap ConnectButton"},
             {230, {"FacebookConnexionView", {"DialogPlate"}, {}}, nullptr},
             {231, {}, "tap FacebookConnexionView/CloseButton"},
             {280, {}, "key back"},
             {340, {"quit_game_view", {"DialogPlate"}, {"continue_button", "quit_button"}}, nullptr},
             {341, {}, "tap continue_button"},
             {390, {}, "tap PlayButton"},
             {460, {}, "tap MapGlow"},
             {529, {"LevelInfoDialogView", {"DialogPlate", "ToplistBounds"}, {"PlayButton"}}, nullptr},
             {530, {}, "tap LevelInfoDialogView/PlayButton"},
             {560, {"GoalSwipeView", {}, {}}, nullptr},
             {590, {}, "tap GoalSwipeView"},
             {670, {"TutorialPiecesSceneObject", {"lesson_plate"}, {}}, nullptr},
             {670, {"InfoPanelView", {}, {}}, nullptr},
         },
         {},
         {}});
}

// Without a life: level 1's Play brings the lesson on buying lives and then the out-of-lives
// dialog (offline: its grey button and "Ask friends").
TEST(GrellTexts, TheOutOfLivesDialogHoldsItsTexts)
{
    ExpectEveryTextFitsOnTheWalk(
        {"",
         {
             {80, {}, "tap PlayButton"},
             {150, {}, "tap MapGlow"},
             {220, {}, "tap PlayButton"},
             {300, {}, "tap button_green"},
             {360, {}, "tap PlayButton"},
             {440, {"buy_dialog_view", {"normal_panel"}, {"button_buy", "buy_button_offline", "button_ask"}}, nullptr},
         },
         {},
         [](const TempFolder& folder)
         {
             return GrellSessionSupport::Keep(folder, "lifedto.dat",
                                              "{\"lastUpdated\":" + std::to_string(std::time(nullptr)) +
                                                  ",\"lives\":0,\"timeToNextRegeneration\":1800,\"immortal\":false}");
         }});
}

// Level 15 without a grumpy crop: the clean grumpy tapped is refused, and the board says why in a
// line over it.
TEST(GrellTexts, TheBoostersRefusalHoldsItsText)
{
    ExpectEveryTextFitsOnTheWalk({" --seed 1",
                                  {
                                      {80, {}, "tap PlayButton"},
                                      {150, {}, "tap MapGlow"},
                                      {220, {}, "tap PlayButton"},
                                      {280, {}, "tap GoalSwipeView"},
                                      {410, {}, "tap BoosterButton4"},
                                      {440, {"InGameMessageSymbol", {}, {}}, nullptr},
                                  },
                                  {{15, LEVELS + "nogrumpy/level15.json"}},
                                  [](const TempFolder& folder)
                                  {
                                      // The grumpy crops', the clean grumpy's and the chameleon's
                                      // lessons are done.
                                      return GrellSessionSupport::KeepLevelsWon(folder, 14) &&
                                             GrellSessionSupport::KeepLessonsDone(folder, "23,24,29,37");
                                  }});
}

// Ten levels won: the lock above level 10 opens its dialog (offline: its grey button).
TEST(GrellTexts, TheLocksDialogHoldsItsTexts)
{
    ExpectEveryTextFitsOnTheWalk(
        {"",
         {
             {80, {}, "tap PlayButton"},
             {150, {}, "tap CollaborationBlock"},
             {219, {"CollaborationDialogView", {"panel"}, {"AskButton", "BuyButton", "buy_button_offline"}}, nullptr},
         },
         {},
         [](const TempFolder& folder) { return GrellSessionSupport::KeepLevelsWon(folder, 10); }});
}
