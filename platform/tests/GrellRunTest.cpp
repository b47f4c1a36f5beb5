// Runs the grell executable as a person or a script would.
#include "GrellSessionSupport.h"
#include "app/GorvaneCameras.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"
#include "platform/CSdlGLWindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using GrellSessionSupport::ClosedPort;
using GrellSessionSupport::LEVELS;
using GrellSessionSupport::MakeBundleWithLevels;
using GrellSessionSupport::Near;
using GrellSessionSupport::Occurrences;
using GrellSessionSupport::PixelAt;
using GrellSessionSupport::SRun;
using GrellSessionSupport::SShot;
using GrellSessionSupport::WIN_LEVEL_ONE;

namespace
{
// The top corners: once loaded, the main menu (or a level) leaves the band above its title or
// board to the clear colour; at small sizes the menu's plate reaches the bottom corners.
void ExpectClearColour(const CImage& image)
{
    ASSERT_NE(image.pixels, nullptr);
    ASSERT_EQ(image.format, CImage::FORMAT_RGBA8888);
    const int corners[][2] = {{0, 0}, {image.width - 1, 0}};
    for (const auto& corner : corners)
    {
        const unsigned char* pixel = image.pixels + (corner[1] * image.width + corner[0]) * 4;
        EXPECT_EQ(pixel[0], GorvaneCameras::CLEAR_RED);
        EXPECT_EQ(pixel[1], GorvaneCameras::CLEAR_GREEN);
        EXPECT_EQ(pixel[2], GorvaneCameras::CLEAR_BLUE);
        EXPECT_EQ(pixel[3], 255);
    }
}
} // namespace

TEST(GrellRun, HeadlessRunWritesTheLastFrameAsAScreenshot)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "out.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 60 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    EXPECT_EQ(png.Image().width, 540);
    EXPECT_EQ(png.Image().height, 960);
    // Loading is done and its screen gone: the menu is there, the corners are clear.
    ExpectClearColour(png.Image());
    EXPECT_NE(run.errors.find("Loading done in frame 31 after"), std::string::npos) << run.errors;
}

TEST(GrellRun, TheLoadingScreenCoversTheFrameWhileLoading)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "loading.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 10 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("Loading done"), std::string::npos) << run.errors;
    SShot png(shot);
    const CImage& image = png.Image();
    ASSERT_NE(image.pixels, nullptr);
    // The background is darker than the clear colour in every corner.
    const int corners[][2] = {{0, 0}, {image.width - 1, 0}, {0, image.height - 1}, {image.width - 1, image.height - 1}};
    for (const auto& corner : corners)
    {
        const unsigned char* pixel = image.pixels + (corner[1] * image.width + corner[0]) * 4;
        EXPECT_LT(pixel[0], GorvaneCameras::CLEAR_RED);
        EXPECT_NE(pixel[1], GorvaneCameras::CLEAR_GREEN);
    }
    // One step of twelve is done: the bar (x 120 to 420) is lit at its left end only, its frame
    // shows through the rest.
    struct SPixel
    {
        const char* what;
        int x;
        int colour[3];
    };
    const SPixel bar[] = {{"the bar's first step", 135, {250, 214, 92}}, {"the frame beyond it", 400, {8, 36, 30}}};
    for (const SPixel& expected : bar)
    {
        const unsigned char* pixel = PixelAt(png, expected.x, 569);
        EXPECT_TRUE(Near(pixel, expected.colour[0], expected.colour[1], expected.colour[2]))
            << expected.what << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

TEST(GrellRun, DevelopmentTokensSizeTheFramebuffer)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "small.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 1 -w 320 -h 240 -f 30 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    EXPECT_EQ(png.Image().width, 320);
    EXPECT_EQ(png.Image().height, 240);
}

TEST(GrellRun, ScriptedInputWithABadLineRunsAndNamesTheLine)
{
    TempFolder folder;
    const std::string script = folder.Write("input.txt", "1 down 10 10\n2 dwn 10 10\n2 up 10 10\n3 event 7\n");
    const SRun run = RunShippedGrell(folder, "--headless --frames 3 --input " + script);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
}

TEST(GrellRun, DevelopmentKeysReachTheGameOnlyWithTheirOption)
{
    struct SCase
    {
        const char* options;
        int width;
        int height;
    };
    // The key swaps the window's sides; it waits for frame 40, when loading is done.
    const SCase cases[] = {{"", 540, 960}, {"--debug-keys", 960, 540}};
    TempFolder folder;
    const std::string script = folder.Write("keys.txt", "40 key swap-size\n40 key back\n");
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.options);
        const std::string shot = folder.Path() + "keys.png";
        const SRun run = RunShippedGrell(folder, std::string("--headless --frames 60 ") + test.options + " --input " +
                                                     script + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        SShot png(shot);
        EXPECT_EQ(png.Image().width, test.width);
        EXPECT_EQ(png.Image().height, test.height);
        ExpectClearColour(png.Image());
    }
}

TEST(GrellRun, FailuresExitWithAStatusAndAMessage)
{
    struct SCase
    {
        const char* name;
        std::string arguments;
        std::string environment;
        int status;
        std::string message;
    };
    TempFolder folder;
    const std::string broken = folder.Path() + "broken.json";
    std::ofstream(broken) << "{\"numberOfTurns\": ";
    // The shipped bundle, linked entry by entry, without the main menu's scene.
    const std::string menuless = folder.Path() + "menuless/";
    std::filesystem::create_directories(menuless + "scenes");
    for (const auto& entry : std::filesystem::directory_iterator(GRELL_RES_DIR))
        if (entry.path().filename() != "scenes")
            std::filesystem::create_symlink(entry.path(), menuless + entry.path().filename().string());
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/scenes"))
        if (entry.path().filename() != "menu_main.xml")
            std::filesystem::create_symlink(entry.path(), menuless + "scenes/" + entry.path().filename().string());
    const SCase cases[] = {
        {"no display", "--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY", 1, "--headless"},
        // Never a window on a stand-in display that shows nothing (SDL's own fallback).
        {"a display that does not answer", "--frames 1", "env -u WAYLAND_DISPLAY DISPLAY=:4093", 1,
         "cannot open the display \":4093\""},
        {"unknown option", "--headless --bogus", "", 2, "unknown option --bogus"},
        {"missing script", "--headless --frames 1 --input " + folder.Path() + "absent.txt", "", 1, "absent.txt"},
        {"script that is a folder", "--headless --frames 1 --input " + folder.Path() + "menuless", "", 1,
         "menuless is not a readable file"},
        {"screenshot into a missing folder", "--headless --frames 1 --screenshot " + folder.Path() + "no/shot.png", "",
         1, "no/shot.png"},
        {"missing level file", "--headless --frames 1 --level " + folder.Path() + "absent.json", "", 1, "absent.json"},
        {"level file of no level", "--headless --frames 1 --level " + broken, "", 1, "broken.json holds no level"},
        {"seed of no number", "--headless --seed twelve", "", 2, "--seed needs a whole number"},
        {"bundle without its menu", "--headless --frames 100 --res " + menuless, "", 1,
         "grell: the game cannot start: the bundle " + menuless +
             " cannot show its first screens (res/scenes/menu_main.xml missing or unreadable)"},
        {"bundle folder that does not exist", "--headless --frames 100 --res " + folder.Path() + "absent", "", 1,
         "grell: the game cannot start: the bundle " + folder.Path() + "absent/ cannot show"},
        // The working folder's res/ is another bundle, never a stand-in for the one named.
        {"empty bundle beside a working folder's res/", "--headless --frames 100 --res " + folder.Path() + "empty",
         "cd " + folder.Path() + "beside &&", 1,
         "grell: the game cannot start: the bundle " + folder.Path() + "empty/"},
    };
    std::filesystem::create_directories(folder.Path() + "empty");
    std::filesystem::create_directories(folder.Path() + "beside");
    std::filesystem::create_symlink(GRELL_RES_DIR, folder.Path() + "beside/res");
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const SRun run = RunShippedGrell(folder, test.arguments, test.environment);
        EXPECT_EQ(run.status, test.status);
        EXPECT_NE(run.errors.find(test.message), std::string::npos) << run.errors;
    }
}

TEST(GrellRun, HeadlessRunsPlayOnTheNullOutputAndAMissingDeviceIsOneLineOfOurs)
{
    struct SCase
    {
        const char* name;
        std::string environment;
        // What the run's log holds, and what it does not.
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    TempFolder folder;
    // An ALSA configuration without a single device: probing it fails the same on every machine.
    const std::string noDevice = "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + folder.Path() + "alsa.conf";
    std::ofstream(folder.Path() + "alsa.conf") << "\n";
    const char* const missing = "Sound: no audio output device could be opened";
    const SCase cases[] = {
        {"nothing set",
         "env -u ALSOFT_DRIVERS -u ALSOFT_LOGLEVEL",
         {"Sound: playing on \"No Output\""},
         {missing, "AL lib", "ALSA lib"}},
        {"the user's driver, without a device",
         "env -u ALSOFT_LOGLEVEL " + noDevice,
         {missing},
         {"Sound: playing on", "AL lib", "ALSA lib"}},
        {"the user's log level", "env ALSOFT_LOGLEVEL=1 " + noDevice, {missing, "AL lib"}, {"Sound: playing on"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const SRun run = RunShippedGrell(folder, "--headless --frames 1 --offline", test.environment);
        EXPECT_EQ(run.status, 0) << run.errors;
        for (const char* text : test.present)
            EXPECT_NE(run.errors.find(text), std::string::npos) << text << "\n" << run.errors;
        EXPECT_LE(Occurrences(run.errors, missing), 1) << run.errors;
        for (const char* text : test.absent)
            EXPECT_EQ(run.errors.find(text), std::string::npos) << text << "\n" << run.errors;
    }
}

TEST(GrellRun, ADocumentsFolderThatCannotBeWrittenIsToldOnceAndTheGamePlaysOn)
{
    for (const bool readOnly : {false, true})
    {
        SCOPED_TRACE(readOnly ? "a read-only folder" : "a file where the folder should be");
        // Root writes into read-only folders all the same; a file in the way stops everyone.
        if (readOnly && ::geteuid() == 0)
            continue;
        TempFolder folder;
        const std::string data = folder.Path() + "data";
        if (readOnly)
        {
            std::filesystem::create_directories(data);
            ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
        }
        else
        {
            folder.Write("data", "not a folder");
        }
        const SRun run = RunShippedGrell(folder, "--headless --frames 60");
        if (readOnly)
            ::chmod(data.c_str(), 0755);
        EXPECT_EQ(run.status, 0) << run.errors;
        // Said once, on the standard error, however many saves failed.
        EXPECT_EQ(Occurrences(run.errors, "progress cannot be kept"), 1) << run.errors;
        EXPECT_GE(Occurrences(run.errors, "CAtomicFileWriter: cannot"), 2) << run.errors;
        EXPECT_NE(run.errors.find("Loading done"), std::string::npos) << run.errors;
    }
}

TEST(GrellRun, HelpNamesTheOptions)
{
    TempFolder folder;
    const SRun run = RunShippedGrell(folder, "--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos);
}

// Needs a display (Xvfb will do); skipped without one.
TEST(GrellRun, WindowRunWritesTheLastFrameAsAScreenshot)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        // scripts/test sets this when it started a virtual display: a skip would hide a fault.
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    TempFolder folder;
    const std::string shot = folder.Path() + "window.png";
    // The X server's client libraries keep a few small blocks for the process that the leak
    // checker cannot trace to a library (their frames carry no frame pointers); the headless runs
    // above check the game's own leaks on the same code.
    const SRun run =
        RunShippedGrell(folder, "--frames 60 -w 270 -h 480 --screenshot " + shot, "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    EXPECT_GT(png.Image().width, 0);
    EXPECT_EQ(png.Image().width * 16, png.Image().height * 9);
    ExpectClearColour(png.Image());
}

TEST(GrellRun, AScriptedContextLossIsRecoveredAndTheGameDrawsAgain)
{
    struct SCase
    {
        int lossFrame;
        bool drawnAtSeventy;
    };
    // The headless surface really loses its context; recovery takes nine frames, none drawn
    // but the last.
    const SCase cases[] = {{60, true}, {65, false}};
    TempFolder folder;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.lossFrame);
        const std::string script = folder.Write("loss.txt", std::to_string(test.lossFrame) + " event 6\n");
        const std::string shot = folder.Path() + "loss.png";
        const SRun run = RunShippedGrell(folder, "--headless --frames 70 --input " + script + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        SShot png(shot);
        const CImage& image = png.Image();
        ASSERT_NE(image.pixels, nullptr);
        if (test.drawnAtSeventy)
        {
            ExpectClearColour(image);
            continue;
        }
        const unsigned char* pixel = image.pixels + (image.height / 2 * image.width + image.width / 2) * 4;
        EXPECT_FALSE(pixel[0] == GorvaneCameras::CLEAR_RED && pixel[1] == GorvaneCameras::CLEAR_GREEN &&
                     pixel[2] == GorvaneCameras::CLEAR_BLUE);
    }
}

// A drag that starts on level 1's station scrolls the map as one beside it does, and its end
// opens no level; a tap on the station still does.
TEST(GrellRun, ADragThatStartsOnAStationScrollsTheMap)
{
    struct SCase
    {
        const char* name;
        int x;
        bool drag;
    } const cases[] = {{"beside", 60, true}, {"station", 270, true}, {"tap", 270, false}};
    std::vector<std::string> shots;
    TempFolder folder;
    for (const SCase& c : cases)
    {
        std::string script = "80 tap PlayButton\n150 down " + std::to_string(c.x) + " 843\n";
        for (int i = 1; c.drag && i <= 10; ++i)
            script +=
                std::to_string(150 + i) + " move " + std::to_string(c.x) + " " + std::to_string(843 + 10 * i) + "\n";
        script += "162 up " + std::to_string(c.x) + " " + std::to_string(c.drag ? 943 : 843) + "\n";
        std::filesystem::remove_all(folder.Path() + "data");
        const std::string input = folder.Write(std::string(c.name) + ".txt", script);
        shots.push_back(folder.Path() + c.name + ".png");
        const SRun run = RunShippedGrell(folder, "--headless --offline --frames 200 --input " + input +
                                                     " --screenshot " + shots.back());
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.errors;
    }
    SShot beside(shots[0]);
    SShot station(shots[1]);
    SShot tap(shots[2]);
    const int width = static_cast<int>(beside.Image().width);
    const int height = static_cast<int>(beside.Image().height);
    EXPECT_EQ(0, GrellSessionSupport::DifferingPixels(beside, station, 0, 0, width, height));
    // The tap's dialog covers the map the drags have moved.
    EXPECT_GT(GrellSessionSupport::DifferingPixels(station, tap, 0, 0, width, height), width * height / 4);
}

namespace
{
// A tap at the centre of a board cell at 540 x 960, in two script lines from the frame on.
std::string TapCell(int frame, int column, int row)
{
    const std::string at = std::to_string(34 + column * 135 / 2) + " " + std::to_string(243 + row * 135 / 2);
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 2) + " up " + at + "\n";
}
} // namespace

// A new player's level 1 from the menu: its lessons at the start, at turn 2 and at turn 3, each
// the only one on screen at its turn, and the third swap, the one the last lesson asks for,
// finishes the level with all three stars.
TEST(GrellRun, LevelOnesLessonsComeAtItsFirstThreeTurnsAndItsThirdSwapFinishesItWithThreeStars)
{
    TempFolder folder;
    // The swaps: the carrot the first lesson frames up into its column, then the carrots of
    // columns 1 and 5 likewise.
    const std::string script = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n"
                               "360 texts\n" +
                               TapCell(370, 3, 3) + TapCell(380, 3, 2) + "600 texts\n" + TapCell(610, 1, 3) +
                               TapCell(620, 1, 2) + "850 texts\n" + TapCell(860, 5, 3) + TapCell(870, 5, 2) +
                               "1100 texts\n";
    const std::string input = folder.Write("lessons.txt", script);
    const SRun run = RunShippedGrell(folder, "--headless --offline --frames 1101 --input " + input);
    ASSERT_EQ(run.status, 0) << run.errors;
    const char* const lessons[] = {"tutorial_TutorialOverlayMatching1Symbol", "tutorial_TutorialOverlayMatching2Symbol",
                                   "tutorial_TutorialOverlayMatching3Symbol", "level 1 completed, 3 stars"};
    size_t before = 0;
    for (const char* lesson : lessons)
    {
        SCOPED_TRACE(lesson);
        // Each shown at one turn only, and after the one before.
        EXPECT_EQ(1, Occurrences(run.output, lesson)) << run.output;
        const size_t at = run.output.find(lesson);
        ASSERT_NE(at, std::string::npos) << run.output;
        EXPECT_GT(at, before) << run.output;
        before = at;
    }
}

TEST(GrellRun, ALevelWonByScriptedSwapsPrintsItsResultOnce)
{
    TempFolder folder;
    const SRun run = RunShippedGrell(folder, "--headless --frames 400 --seed 1 --level " + LEVELS +
                                                 "won/level1.json --input " + LEVELS + "won_swap.txt");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, "level 1 completed, ")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("failed")) << run.output;
}

// The winning swap of the scripted level (the apple at (2, 6) down with (2, 7)) made by a drag of
// eight tenths of a cell, at a small phone's, the default and a landscape window: the drag's
// threshold is a share of the cell as the window shows it, however large that is.
TEST(GrellRun, AOneCellDragSwapsAtEveryWindowSize)
{
    const GrellSessionSupport::SSize sizes[] = {{320, 480}, {540, 960}, {1280, 720}};
    for (const GrellSessionSupport::SSize& size : sizes)
    {
        SCOPED_TRACE(GrellSessionSupport::SizeName(size));
        const float cell = 135.0f * GrellSessionSupport::ColumnScale(size);
        const int x = static_cast<int>(size.width * 0.5f + (2 - 3.5f) * cell);
        const int y = static_cast<int>(size.height * 0.5f + (6 - 3.5f) * cell);
        const auto at = [x](float dy)
        { return " " + std::to_string(x) + " " + std::to_string(static_cast<int>(dy)) + "\n"; };
        TempFolder folder;
        const std::string script = "60 tap GoalSwipeView\n150 down" + at(y) + "152 move" + at(y + 0.3f * cell) +
                                   "154 move" + at(y + 0.8f * cell) + "156 up" + at(y + 0.8f * cell);
        const SRun run = RunShippedGrell(folder, "--headless --frames 400 --seed 1 -w " + std::to_string(size.width) +
                                                     " -h " + std::to_string(size.height) + " --level " + LEVELS +
                                                     "won/level1.json --input " + folder.Write("drag.txt", script));
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(1, Occurrences(run.output, "level 1 completed, ")) << run.output;
    }
}

// The headless framebuffer keeps its picture, so a frame draws only where something changed.
// Each frame is drawn again whole and compared: a won level of shipped level 1 (its lessons, its
// three swaps, falling and idling pieces, the success dialog) and the menu opening the map (its stations' glow).
TEST(GrellRun, FramesDrawnInPartEqualTheWholePicture)
{
    const struct
    {
        const char* what;
        std::string arguments;
        std::string script;
    } runs[] = {
        {"won level",
         "--frames 540 --seed 1 --level " + std::string(GRELL_RES_DIR) + "/levels/level1.json -w 540 -h 960",
         "60 tap GoalSwipeView\n" + TapCell(100, 3, 3) + TapCell(110, 3, 2) + TapCell(260, 1, 3) + TapCell(270, 1, 2) +
             TapCell(400, 5, 3) + TapCell(410, 5, 2)},
        {"map", "--frames 260 -w 360 -h 640", "80 tap PlayButton\n"},
    };
    for (const auto& test : runs)
    {
        SCOPED_TRACE(test.what);
        TempFolder folder;
        const std::string input = folder.Write("input.txt", test.script);
        const SRun run = RunShippedGrell(folder, "--headless --offline " + test.arguments + " --input " + input,
                                         "GRELL_CHECK_PARTIAL=1");
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(std::string::npos, (run.output + run.errors).find("drawn in part differs")) << run.errors;
    }
}

TEST(GrellRun, ALevelOutOfMovesGivenUpOnTheSwipePrintsFailed)
{
    TempFolder folder;
    const SRun run = RunShippedGrell(folder, "--headless --frames 560 --seed 1 --level " + LEVELS +
                                                 "failed/level1.json --input " + LEVELS + "failed_give_up.txt");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ("level 1 failed\n", run.output);
}

TEST(GrellRun, MidLevelScreenshotShowsTheBoardTheInfoPanelAndTheBoostersPanel)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "level.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 120 --seed 1 --level " + LEVELS +
                                                 "won/level1.json --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    ASSERT_EQ(png.Image().width, 540);
    // The info panel's plate above the board, the boosters panel's below it.
    const unsigned char* info = PixelAt(png, 20, 100);
    EXPECT_TRUE(Near(info, 236, 214, 160)) << int(info[0]) << "," << int(info[1]) << "," << int(info[2]);
    const unsigned char* boosters = PixelAt(png, 30, 830);
    EXPECT_TRUE(Near(boosters, 236, 214, 160))
        << int(boosters[0]) << "," << int(boosters[1]) << "," << int(boosters[2]);
    // The level's first piece, an orange crop, in the board's top-left cell.
    const unsigned char* piece = PixelAt(png, 33, 243);
    EXPECT_TRUE(Near(piece, 246, 146, 45)) << int(piece[0]) << "," << int(piece[1]) << "," << int(piece[2]);
}

// Dark pixels of the title's text in the band above the dialog's level number.
int TitlePixels(SShot& shot)
{
    int dark = 0;
    for (int y = 130; y < 170; ++y)
    {
        for (int x = 150; x < 390; ++x)
        {
            const unsigned char* pixel = PixelAt(shot, x, y);
            dark += pixel[0] + pixel[1] + pixel[2] < 250 ? 1 : 0;
        }
    }
    return dark;
}

TEST(GrellRun, GivingUpEndsOnTheFailedDialogOverTheLevelScreen)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "failed.png";
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 640 --seed 1 --level " + LEVELS + "failed/level1.json --input " +
                                    LEVELS + "failed_give_up.txt --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ("level 1 failed\n", run.output);
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    // Level 1's failure lesson veils the screen but for a hole over the retry button it names:
    // the button shows through the hole, the dialog's plate and title under the veil.
    const unsigned char* retry = PixelAt(png, 110, 790);
    EXPECT_TRUE(Near(retry, 70, 170, 60)) << int(retry[0]) << "," << int(retry[1]) << "," << int(retry[2]);
    EXPECT_GT(TitlePixels(png), 300);
    const unsigned char* plate = PixelAt(png, 270, 480);
    EXPECT_TRUE(Near(plate, 62, 59, 50)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
}

TEST(GrellRun, RetryingAFailedLevelShowsTheLevelsInformationWithItsTargetAndPlay)
{
    TempFolder folder;
    const std::string script =
        folder.Write("retry.txt", ReadAll(LEVELS + "failed_give_up.txt") + "800 tap RetryButton\n");
    const std::string shot = folder.Path() + "info.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 900 --seed 1 --level " + LEVELS +
                                                 "failed/level1.json --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    const unsigned char* plate = PixelAt(png, 40, 500);
    EXPECT_TRUE(Near(plate, 250, 236, 200)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    EXPECT_GT(TitlePixels(png), 100);
    // The level's one target, a red crop, under the goals; Play is green.
    const unsigned char* target = PixelAt(png, 270, 350);
    EXPECT_TRUE(Near(target, 140, 13, 19)) << int(target[0]) << "," << int(target[1]) << "," << int(target[2]);
    const unsigned char* play = PixelAt(png, 270, 790);
    EXPECT_TRUE(play[1] > 2 * play[0] && play[1] > 2 * play[2])
        << int(play[0]) << "," << int(play[1]) << "," << int(play[2]);
}

TEST(GrellRun, LeavingFromTheSettingsPanelBringsUpTheQuitSwipe)
{
    TempFolder folder;
    const std::string script =
        folder.Write("quit.txt", "60 down 270 100\n61 up 270 100\n200 tap SettingsButton\n260 tap button_green_3\n");
    const std::string shot = folder.Path() + "quit.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 400 --seed 1 --level " + LEVELS +
                                                 "won/level1.json --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    // The swipe's plate over the board and its red quit button.
    const unsigned char* plate = PixelAt(png, 270, 450);
    EXPECT_TRUE(Near(plate, 250, 236, 200)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    const unsigned char* quit = PixelAt(png, 330, 575);
    EXPECT_TRUE(quit[0] > 2 * quit[1] && quit[0] > 2 * quit[2])
        << int(quit[0]) << "," << int(quit[1]) << "," << int(quit[2]);
}

// Quitting with moves left fails the level too, and the lesson of a first failed level comes
// over the quit dialog: it frames the retry button it names, which both dialogs have, not the
// requirements only the out-of-moves dialog shows.
TEST(GrellRun, QuittingALevelEndsOnTheQuitDialogWithTheLessonFramingRetry)
{
    TempFolder folder;
    const std::string script = folder.Write(
        "quit.txt",
        "60 down 270 100\n61 up 270 100\n200 tap SettingsButton\n260 tap button_green_3\n330 tap quit_button\n");
    const std::string shot = folder.Path() + "quit.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 600 --seed 1 --level " + LEVELS +
                                                 "won/level1.json --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    struct SPixel
    {
        const char* what;
        int x;
        int y;
        int colour[3];
    };
    const SPixel pixels[] = {
        {"the retry button through the veil's hole", 110, 790, {70, 170, 60}},
        {"the retry button's other end", 200, 790, {70, 170, 60}},
        {"the frame left of it", 61, 780, {255, 230, 104}},
        {"the frame right of it", 258, 780, {255, 230, 104}},
    };
    for (const SPixel& expected : pixels)
    {
        const unsigned char* pixel = PixelAt(png, expected.x, expected.y);
        EXPECT_TRUE(Near(pixel, expected.colour[0], expected.colour[1], expected.colour[2]))
            << expected.what << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

TEST(GrellRun, AWonLevelEndsOnTheSuccessDialogWithItsStarsLit)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "won.png";
    // The sign, the cart's crossing and the count-up come first.
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 1000 --seed 1 --level " + LEVELS + "won/level1.json --input " +
                                    LEVELS + "won_swap.txt --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Growth 100 against the level's thresholds 100, 125 and 150: one star, printed as kept.
    ASSERT_EQ(1, Occurrences(run.output, "level 1 completed, 1 star\n")) << run.output;
    const std::string kept = GrellSessionSupport::KeptText(folder, "pending-syncronizations.dat");
    EXPECT_NE(kept.find("{\"id\":1,\"score\":100,\"stars\":1,"), std::string::npos) << kept;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    const unsigned char* plate = PixelAt(png, 40, 500);
    EXPECT_TRUE(Near(plate, 250, 236, 200)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    EXPECT_GT(TitlePixels(png), 300);
    // Once the growth has counted up, the one star won is lit at the middle of its row, alone.
    const struct
    {
        int x;
        bool lit;
    } stars[] = {{210, false}, {270, true}, {330, false}};
    for (const auto& expected : stars)
    {
        const unsigned char* star = PixelAt(png, expected.x, 280);
        EXPECT_EQ(expected.lit, Near(star, 255, 210, 40))
            << expected.x << ": " << int(star[0]) << "," << int(star[1]) << "," << int(star[2]);
    }
    // The reward line shows the 10 coins of the first star, two digits wide, not a lone 0.
    int left = png.Image().width;
    int right = -1;
    for (int y = 445; y < 470; ++y)
    {
        for (int x = 200; x < 340; ++x)
        {
            const unsigned char* pixel = PixelAt(png, x, y);
            if (pixel[0] + pixel[1] + pixel[2] < 300)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(right - left, 20) << left << " to " << right;
}

TEST(GrellRun, AWonLevelsSignComesOverTheBoardBeforeTheCart)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "sign.png";
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 480 --seed 1 --level " + LEVELS + "won/level1.json --input " +
                                    LEVELS + "won_swap.txt --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    // The sign's plate across the middle of the board, left and right of its text.
    for (int x : {100, 440})
    {
        const unsigned char* plate = PixelAt(png, x, 500);
        EXPECT_TRUE(Near(plate, 255, 214, 90))
            << x << ": " << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    }
}

TEST(GrellRun, AWonLevelsCartCrossesTheBoardCollectingThePieces)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "cart.png";
    // One star won: the cart crosses the board around frame 600.
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 600 --seed 1 --level " + LEVELS + "won/level1.json --input " +
                                    LEVELS + "won_swap.txt --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    // The cart's brown boards along the bottom of the board.
    int cart = 0;
    for (int y = 650; y < 800; ++y)
    {
        for (int x = 0; x < png.Image().width; ++x)
            cart += Near(PixelAt(png, x, y), 170, 100, 50) ? 1 : 0;
    }
    EXPECT_GT(cart, 400);
    // The orange crop of the board's top-left cell has hopped into it already.
    const unsigned char* first = PixelAt(png, 33, 243);
    EXPECT_FALSE(Near(first, 246, 146, 45)) << int(first[0]) << "," << int(first[1]) << "," << int(first[2]);
}

// Level 5 (hero mode comes from level 4 on) reached with two moves left, then played out.
TEST(GrellRun, AHeroModeLevelShowsItsBannerAndEndsOnTheSuccessDialog)
{
    TempFolder folder;
    const std::string banner = folder.Path() + "banner.png";
    const std::string level = " --seed 1 --level " + LEVELS + "hero/level5.json --input " + LEVELS + "hero_swaps.txt";
    SRun run = RunShippedGrell(folder, "--headless --frames 450 --screenshot " + banner + level);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot bannerPng(banner);
    ASSERT_NE(bannerPng.Image().pixels, nullptr);
    for (int x : {100, 270})
    {
        const unsigned char* plate = PixelAt(bannerPng, x, 560);
        EXPECT_TRUE(Near(plate, 255, 226, 120)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    }
    // A fresh data folder: the first run may have saved that hero mode's lesson was seen.
    TempFolder again;
    const std::string end = again.Path() + "end.png";
    run = RunShippedGrell(again, "--headless --frames 1550 --screenshot " + end + level);
    ASSERT_EQ(run.status, 0) << run.errors;
    // It ends at growth 100: the first of level 5's thresholds (100, 125, 150).
    EXPECT_EQ(1, Occurrences(run.output, "level 5 completed, 1 star\n")) << run.output;
    SShot endPng(end);
    ASSERT_NE(endPng.Image().pixels, nullptr);
    EXPECT_GT(TitlePixels(endPng), 300);
}

// Runs ended (as a closed window ends them, through the application's termination) at frames
// across hero mode's bonus birds: a level 5 whose apples are not all taken by the swap that
// meets its target, so that birds fly to those left, burst on them and the apples pulse, behind
// and after the hero lesson. Each exits 0 with no sanitizer report.
TEST(GrellRun, ARunEndedAnywhereInHeroModesBirdFlightsExitsCleanly)
{
    const std::string level =
        " --seed 1 --level " + LEVELS + "herobirds/level5.json --input " + LEVELS + "hero_birds.txt";
    for (int frames : {540, 560, 580, 600, 620, 640, 655, 670})
    {
        SCOPED_TRACE(frames);
        TempFolder folder;
        const SRun run = RunShippedGrell(folder, "--headless --offline --frames " + std::to_string(frames) + level);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(GrellSessionSupport::HasSanitizerReport(run.errors)) << run.errors;
    }
}

namespace
{
// From the menu into the next level (seed 1, 540 x 960), then on levels 12 and 23 the swap beside
// the left fount, which throws its water from frame 570 to about 600.
const std::string FOUNT_SWAP = "80 tap PlayButton\n150 tap MapGlow\n220 tap PlayButton\n280 tap GoalSwipeView\n"
                               "400 down 371 648\n402 up 371 648\n410 down 371 716\n412 up 371 716\n";
} // namespace

// Runs ended (through the application's termination, as a closed window ends them) while a fount
// throws its water, at frames from the swap to the water landed. A run still spinning after two
// minutes is killed and fails.
TEST(GrellRun, ARunEndedAnywhereInAFountsThrowExitsCleanly)
{
    for (int level : {12, 23})
    {
        for (int frames : {420, 560, 575, 590, 605, 640})
        {
            SCOPED_TRACE("level " + std::to_string(level) + ", frames " + std::to_string(frames));
            TempFolder folder;
            ASSERT_TRUE(GrellSessionSupport::KeepLevelsWon(folder, level - 1));
            const SRun run = GrellSessionSupport::RunShippedGrellWithin(
                folder,
                "--headless --offline --seed 1 -w 540 -h 960 --frames " + std::to_string(frames) + " --input " +
                    folder.Write("input.txt", FOUNT_SWAP),
                120);
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_FALSE(GrellSessionSupport::HasSanitizerReport(run.errors)) << run.errors;
        }
    }
}

// Needs a display; skipped without one. Level 12's throw in a window, ended by SIGTERM, which the
// window's run takes as its close, at frames across it.
TEST(GrellRun, AWindowEndedBySigtermInAFountsThrowExits)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    for (int frame : {575, 590})
    {
        SCOPED_TRACE(frame);
        TempFolder folder;
        ASSERT_TRUE(GrellSessionSupport::KeepLevelsWon(folder, 11));
        const SRun run = GrellSessionSupport::RunShippedGrellWithin(
            folder,
            "--offline --seed 1 -w 540 -h 960 --input " +
                folder.Write("input.txt", FOUNT_SWAP + std::to_string(frame) + " term\n"),
            120, "ASAN_OPTIONS=detect_leaks=0");
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(GrellSessionSupport::HasSanitizerReport(run.errors)) << run.errors;
    }
}

// The hinted swap makes four apples in the bottom row: the burst and then the explosion stand over
// the swapped cell, not at the board layer's origin (the board's middle), while their tracks play.
TEST(GrellRun, AFourMatchsBurstAndExplosionStandOverTheSwappedCell)
{
    const struct
    {
        int frames;
        int r, g, b;
    } moments[] = {{190, 255, 227, 106}, {210, 255, 155, 62}};
    for (const auto& moment : moments)
    {
        TempFolder folder;
        const std::string shot = folder.Path() + "four.png";
        const SRun run = RunShippedGrell(folder, "--headless --frames " + std::to_string(moment.frames) +
                                                     " --seed 1 --level " + LEVELS + "fourmatch/level2.json --input " +
                                                     LEVELS + "won_swap.txt --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        SShot png(shot);
        ASSERT_NE(png.Image().pixels, nullptr);
        for (const auto& at : {std::pair<int, int>(169, 716), std::pair<int, int>(190, 730)})
        {
            const unsigned char* pixel = PixelAt(png, at.first, at.second);
            EXPECT_TRUE(Near(pixel, moment.r, moment.g, moment.b))
                << moment.frames << " at " << at.first << "," << at.second << ": " << int(pixel[0]) << ","
                << int(pixel[1]) << "," << int(pixel[2]);
        }
        const unsigned char* middle = PixelAt(png, 270, 480);
        EXPECT_FALSE(Near(middle, moment.r, moment.g, moment.b)) << moment.frames;
    }
}

// A collection level's first star, reached by the first swap, brings its animal's banner over
// the info panel, named in the player's language. Numbered outside the bundle's levels, the level
// keeps the default thresholds: half its target is a star with moves left, before hero mode.
TEST(GrellRun, ACollectionLevelsFirstStarShowsItsCollectiblesBanner)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "collectible.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 400 --seed 1 --level " + LEVELS +
                                                 "collection/level1014.json --input " + LEVELS +
                                                 "won_swap.txt --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    for (const auto& at : {std::pair<int, int>(100, 40), std::pair<int, int>(450, 90)})
    {
        const unsigned char* plate = PixelAt(png, at.first, at.second);
        EXPECT_TRUE(Near(plate, 255, 246, 220)) << int(plate[0]) << "," << int(plate[1]) << "," << int(plate[2]);
    }
    // "Bull collected!" in dark letters on the plate.
    int dark = 0;
    for (int y = 35; y < 70; ++y)
    {
        for (int x = 200; x < 420; ++x)
        {
            const unsigned char* pixel = PixelAt(png, x, y);
            dark += pixel[0] + pixel[1] + pixel[2] < 250 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 300);
}

// Needs a display (Xvfb will do); skipped without one. The same scripted game as the headless
// one, its touches through the window's mouse.
TEST(GrellRun, WindowLevelWonByScriptedTouchesPrintsItsResult)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    TempFolder folder;
    const SRun run = RunShippedGrell(
        folder, "--frames 400 --seed 1 --level " + LEVELS + "won/level1.json --input " + LEVELS + "won_swap.txt",
        "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(1, Occurrences(run.output, "level 1 completed, ")) << run.output;
}

// Needs a display; skipped without one. A window run hears SIGTERM as a headless one does, from
// its first moment: sent at once (held until the game can take it), it ends the run as closing the
// window does, with status 0, not the signal's death, and loading goes no further.
TEST(GrellRun, WindowRunTermedAtOnceExitsCleanly)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    TempFolder folder;
    const SRun run =
        GrellSessionSupport::RunShippedGrellTermed(folder, "--offline", true, 120, {"ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(GrellSessionSupport::Contains(run.errors, "Loading done")) << run.errors;
    EXPECT_FALSE(GrellSessionSupport::HasSanitizerReport(run.errors)) << run.errors;
}

// Needs a display; skipped without one. A quit asked while the shell starts, in loading's last
// step, ends the run there: status 0, and loading never counts as done.
TEST(GrellRun, WindowRunTermedWhileLoadingEndsBeforeLoadingIsDone)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    TempFolder folder;
    const SRun run = GrellSessionSupport::RunShippedGrellTermed(
        folder, "--offline --input " + folder.Write("input.txt", "1 term-after \"On screen: the main menu\"\n"), false,
        120, {"ASAN_OPTIONS=detect_leaks=0", "GRELL_LOG=debug"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(GrellSessionSupport::Contains(run.errors, "On screen: the main menu")) << run.errors;
    EXPECT_FALSE(GrellSessionSupport::Contains(run.errors, "Loading done")) << run.errors;
    EXPECT_FALSE(GrellSessionSupport::HasSanitizerReport(run.errors)) << run.errors;
}

// Needs a display; skipped without one. Giving up by mouse ends the level as failed, and a
// screenshot of the window mid-level shows the same board and panels as the headless one.
TEST(GrellRun, WindowLevelGivenUpByMouseFailsAndItsMidLevelFrameShowsBoardAndPanels)
{
    if (!CSdlGLWindow::IsDisplayAvailable())
    {
        if (std::getenv("GRELL_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no display although one was started for the tests";
        GTEST_SKIP() << "no display";
    }
    TempFolder folder;
    SRun run = RunShippedGrell(folder,
                               "--frames 560 --seed 1 --level " + LEVELS + "failed/level1.json --input " + LEVELS +
                                   "failed_give_up.txt",
                               "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ("level 1 failed\n", run.output);

    TempFolder again;
    const std::string shot = again.Path() + "window.png";
    run = RunShippedGrell(again, "--frames 120 --seed 1 --level " + LEVELS + "won/level1.json --screenshot " + shot,
                          "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    const struct
    {
        int x, y, r, g, b;
    } regions[] = {{20, 100, 236, 214, 160}, {30, 830, 236, 214, 160}, {33, 243, 246, 146, 45}};
    for (const auto& region : regions)
    {
        const unsigned char* pixel = PixelAt(png, region.x, region.y);
        EXPECT_TRUE(Near(pixel, region.r, region.g, region.b))
            << region.x << "," << region.y << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

TEST(GrellRun, ATapFindsItsObjectOnScreenOrIsDroppedWithAWarning)
{
    TempFolder folder;
    // The shell's root holds the level once loading is done.
    const std::string script = folder.Write("taps.txt", "50 tap GrellContext\n51 tap no_such_object\n");
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 60 --level " + LEVELS + "won/level1.json --input " + script);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string all = run.output + run.errors;
    EXPECT_EQ(all.find("taps \"GrellContext\""), std::string::npos);
    EXPECT_NE(all.find("line 2 taps \"no_such_object\", but it is not shown; nothing tapped"), std::string::npos)
        << all;
}

namespace
{
// The main menu's plate below its buttons; the quit dialog's red quit button, and its plate,
// wider than the menu's.
const int PLATE[] = {250, 236, 200};
bool MenuPlateShown(SShot& shot) { return Near(PixelAt(shot, 420, 730), PLATE[0], PLATE[1], PLATE[2]); }
// Behind an open dialog the menu is drawn at half its brightness.
bool MenuPlateDimmed(SShot& shot) { return Near(PixelAt(shot, 420, 730), PLATE[0] / 2, PLATE[1] / 2, PLATE[2] / 2); }
bool QuitDialogShown(SShot& shot)
{
    return Near(PixelAt(shot, 200, 580), 200, 60, 50) && Near(PixelAt(shot, 50, 480), PLATE[0], PLATE[1], PLATE[2]);
}
} // namespace

TEST(GrellRun, LoadingLeadsToTheMainMenu)
{
    TempFolder folder;
    const std::string shot = folder.Path() + "menu.png";
    const SRun run = RunShippedGrell(folder, "--headless --frames 60 --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    EXPECT_TRUE(MenuPlateShown(png));
    EXPECT_FALSE(QuitDialogShown(png));
    // The play button, green, in the middle.
    const unsigned char* play = PixelAt(png, 200, 420);
    EXPECT_TRUE(play[1] > 2 * play[0] && play[1] > 2 * play[2])
        << int(play[0]) << "," << int(play[1]) << "," << int(play[2]);
    EXPECT_EQ(run.output, "");
}

// Keys count once the loading screen has faded (frame 80). The quit dialog slides in over 0.4 s
// (24 frames); until then the back key leaves it open.
TEST(GrellRun, TheBackKeyOnTheMenuOpensTheQuitDialogAndClosesItOnceItHasSlidIn)
{
    struct SCase
    {
        const char* name;
        const char* script;
        bool open;
    };
    const SCase cases[] = {
        {"back opens it", "80 key back\n", true},
        {"back during the slide-in keeps it", "80 key back\n84 key back\n", true},
        {"back after the slide-in closes it", "80 key back\n120 key back\n", false},
    };
    TempFolder folder;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string script = folder.Write("quit.txt", test.script);
        const std::string shot = folder.Path() + "quit.png";
        const SRun run = RunShippedGrell(folder, "--headless --frames 170 --input " + script + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors.find("the game ended the run"), std::string::npos) << run.errors;
        SShot png(shot);
        ASSERT_NE(png.Image().pixels, nullptr);
        EXPECT_EQ(QuitDialogShown(png), test.open);
        EXPECT_TRUE(test.open ? MenuPlateDimmed(png) : MenuPlateShown(png));
    }
}

TEST(GrellRun, QuitOnTheQuitDialogEndsTheRunWithZero)
{
    struct SCase
    {
        const char* name;
        const char* script;
    };
    const SCase cases[] = {
        {"tap once slid in", "80 key back\n120 tap quit_button\n"},
        {"tap after a back during the slide-in", "80 key back\n84 key back\n120 tap quit_button\n"},
    };
    TempFolder folder;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string script = folder.Write("quit.txt", test.script);
        const SRun run = RunShippedGrell(folder, "--headless --frames 600 --input " + script);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(run.errors.find("the game ended the run"), std::string::npos) << run.errors;
    }
}

TEST(GrellRun, PlayOnTheMenuShowsTheMap)
{
    TempFolder folder;
    const std::string script = folder.Write("play.txt", "80 tap PlayButton\n");
    const std::string shot = folder.Path() + "play.png";
    const SRun run =
        RunShippedGrell(folder, "--headless --frames 200 --seed 1 --input " + script + " --screenshot " + shot);
    ASSERT_EQ(run.status, 0) << run.errors;
    SShot png(shot);
    ASSERT_NE(png.Image().pixels, nullptr);
    // The meadow of the map's first section, where the menu has only the clear colour.
    const unsigned char* meadow = PixelAt(png, 480, 620);
    EXPECT_TRUE(Near(meadow, 122, 186, 78)) << int(meadow[0]) << "," << int(meadow[1]) << "," << int(meadow[2]);
    EXPECT_FALSE(MenuPlateShown(png));
}

TEST(GrellRun, TheMenuButtonsOpenTheSettingsPanelAndTheConnectionDialog)
{
    struct SCase
    {
        const char* name;
        const char* script;
        const char* options;
        int x;
        int y;
        int colour[3];
    };
    const SCase cases[] = {
        // The panel slides in from the left, its sound toggle on.
        {"settings", "80 tap SettingsButton\n", "", 20, 500, {236, 214, 160}},
        {"settings' sound toggle", "80 tap SettingsButton\n", "", 90, 200, {70, 170, 60}},
        {"settings' back closes it", "80 tap SettingsButton\n120 tap endlevelbutton\n", "", 420, 730, {250, 236, 200}},
        // Offline, the connection dialog says so; its close button is red.
        {"connect offline", "80 tap ConnectButton\n", "--offline", 456, 350, {236, 94, 76}},
    };
    TempFolder folder;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string script = folder.Write("menu.txt", test.script);
        const std::string shot = folder.Path() + "menu.png";
        const SRun run = RunShippedGrell(folder, std::string("--headless --frames 170 ") + test.options + " --input " +
                                                     script + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        SShot png(shot);
        ASSERT_NE(png.Image().pixels, nullptr);
        const unsigned char* pixel = PixelAt(png, test.x, test.y);
        EXPECT_TRUE(Near(pixel, test.colour[0], test.colour[1], test.colour[2]))
            << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

// Menu, Play, the map, station 1's dialog, its Play, the level won by scripted swaps, its success
// dialog closed, and back on the map the player's portrait flies to level 2, whose dialog opens.
// Frames: the map from 80, station 1 tapped at 150 (its centre on a 540 x 960 screen), the
// level from 220, its goals banner cut short at 280 and the swap at 370; the success dialog
// closed at 1250; the flight of 2.35 s then takes the map to about frame 1400, the dialog comes
// 2.0 s of timers later.
TEST(GrellRun, TheMapLeadsToAWonLevelAndBackWithAFlightToTheNextLevelsDialog)
{
    TempFolder folder;
    // Offline: the bundle's backend is never asked.
    const std::string res = MakeBundleWithLevels(folder, ClosedPort(), {{1, LEVELS + "won/level1.json"}});
    const std::string script = folder.Write("flow.txt", WIN_LEVEL_ONE);
    struct SPixel
    {
        const char* what;
        int x;
        int y;
        int colour[3];
    };
    struct SCase
    {
        const char* name;
        int frames;
        std::vector<SPixel> pixels;
        const char* printed;
    };
    const SCase cases[] = {
        {"the map",
         130,
         {{"station 1 open, its glow", 258, 830, {160, 240, 255}},
          {"station 2 locked", 389, 818, {90, 90, 96}},
          {"the top bar's heart", 40, 30, {244, 105, 117}},
          {"the top bar", 100, 30, {52, 35, 21}},
          {"the bottom bar", 100, 920, {93, 69, 43}}},
         ""},
        {"level 1's dialog",
         200,
         {{"its plate", 100, 200, {250, 236, 200}},
          {"its one target, red", 270, 350, {140, 13, 19}},
          {"its play button", 200, 780, {70, 170, 60}}},
         ""},
        {"the flight",
         1330,
         {{"station 1 completed", 258, 830, {170, 250, 140}},
          {"its first star", 250, 816, {250, 210, 50}},
          {"station 2 still locked", 389, 818, {90, 90, 96}},
          {"the portrait's frame between the stations", 312, 742, {250, 200, 40}},
          {"no top bar, the map", 40, 30, {198, 109, 33}},
          {"no bottom bar, the map", 100, 920, {123, 186, 74}}},
         "level 1 completed, 1 star\n"},
        {"level 2's dialog",
         1560,
         {{"its plate", 100, 200, {250, 236, 200}},
          {"its first target, red", 170, 350, {140, 13, 19}},
          {"its second target, blue", 270, 350, {72, 139, 229}},
          {"its play button", 200, 780, {70, 170, 60}}},
         "level 1 completed, 1 star\n"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        const std::string shot = folder.Path() + "flow.png";
        std::filesystem::remove_all(folder.Path() + "data");
        const SRun run =
            RunShippedGrell(folder, "--headless --offline --seed 1 --res " + res + " --frames " +
                                        std::to_string(test.frames) + " --input " + script + " --screenshot " + shot);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output, test.printed);
        SShot png(shot);
        ASSERT_NE(png.Image().pixels, nullptr);
        for (const SPixel& expected : test.pixels)
        {
            const unsigned char* pixel = PixelAt(png, expected.x, expected.y);
            EXPECT_TRUE(Near(pixel, expected.colour[0], expected.colour[1], expected.colour[2]))
                << expected.what << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
        }
    }
}

namespace
{
// From a dialog of a won test board open on the map at the frame: its Play, the goals banner cut
// short, the one swap the board is made for, and the success dialog closed, as WIN_LEVEL_ONE does
// from frame 220.
std::string WinFromItsDialog(int frame)
{
    const auto at = [frame](int offset) { return std::to_string(frame + offset) + " "; };
    return at(0) + "tap PlayButton\n" + at(60) + "down 270 100\n" + at(61) + "up 270 100\n" + at(150) +
           "down 169 649\n" + at(152) + "up 169 649\n" + at(160) + "down 169 716\n" + at(162) + "up 169 716\n" +
           at(1030) + "tap CloseButton\n";
}
} // namespace

// Level 2 won: back on the map the portrait flies to level 3 and the gold bars lesson comes; its
// OK gives way to level 3's dialog, as level 1's win led to level 2's, and that dialog's Play
// plays level 3.
TEST(GrellRun, TheLessonThatGreetsANewLevelGivesWayToItsDialog)
{
    TempFolder folder;
    const std::string won = LEVELS + "won/level1.json";
    const std::string res = MakeBundleWithLevels(folder, ClosedPort(), {{1, won}, {2, won}, {3, won}});
    // Level 2's dialog opens at about frame 1520, the lesson at about 2900, level 3's dialog just
    // after the lesson's OK at 2950; the run ends once level 3 is won.
    const std::string script = std::string(WIN_LEVEL_ONE) + WinFromItsDialog(1600) +
                               "2940 texts\n2950 tap button_green\n3100 texts\n" + WinFromItsDialog(3210);
    const SRun run = GrellSessionSupport::RunGrell(
        folder, res, "--headless --offline --seed 1 --frames 3450 --input " + folder.Write("flow.txt", script));
    ASSERT_EQ(run.status, 0) << run.errors;
    const char* const shown[] = {"level 2 completed, ", "tutorial_TutorialOverlayHardCurrencySymbol", "levelinfo.play",
                                 "level 3 completed, "};
    size_t before = 0;
    for (const char* text : shown)
    {
        SCOPED_TRACE(text);
        // Each once, after the one before: the lesson only before its OK, the dialog only after.
        EXPECT_EQ(1, Occurrences(run.output, text)) << run.output;
        const size_t at = run.output.find(text);
        ASSERT_NE(at, std::string::npos) << run.output;
        EXPECT_GT(at, before) << run.output;
        before = at;
    }
}
