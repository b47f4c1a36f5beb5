// The level map's top with every level won, scrolled as far up as it goes: what stands there
// shows below the top bar ("box" script lines).
#include "GrellSessionSupport.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using GrellSessionSupport::Describe;
using GrellSessionSupport::LastBoxOf;
using GrellSessionSupport::SBox;
using GrellSessionSupport::SRun;

namespace
{
// The last station (the tenth of the third section) with its stars, number and the player's
// portrait over it, the portrait itself, the map's end (its balloon and label) and the last
// section's picture, whose upper edge is where the path leaves the map.
const char* const TOP_OBJECTS[] = {"section_3/station_10", "section_3/station_10/ProfilePictureFrame", "MapBufferView",
                                   "section_3/map"};

// Thirty levels won; from the menu to the map, which opens at the last level, then three long
// drags downwards push the map as far up as it scrolls; once it has come to rest, the boxes.
void ExpectTheMapsTopBelowTheTopBar(int width, int height)
{
    TempFolder folder;
    ASSERT_TRUE(GrellSessionSupport::KeepLevelsWon(folder, 30));
    std::ostringstream script;
    script << "60 tap PlayButton\n";
    const int x = width / 2;
    for (int drag = 0, frame = 200; drag < 3; ++drag, frame += 40)
    {
        script << frame << " down " << x << " " << height * 3 / 10 << "\n";
        for (int step = 1; step <= 6; ++step)
            script << frame + 2 * step << " move " << x << " " << height * 3 / 10 + step * height / 10 << "\n";
        script << frame + 14 << " up " << x << " " << height * 9 / 10 << "\n";
    }
    const int shown = 480;
    script << shown << " box HudBase\n";
    for (const char* name : TOP_OBJECTS)
        script << shown << " box " << name << "\n";
    const SRun run = GrellSessionSupport::RunGrell(
        folder, GRELL_RES_DIR,
        "--headless --offline --seed 1 --frames " + std::to_string(shown + 1) + " -w " + std::to_string(width) +
            " -h " + std::to_string(height) + " --input " + folder.Write("top.txt", script.str()));
    ASSERT_EQ(run.status, 0) << run.errors;
    const SBox bar = LastBoxOf(run.output, "HudBase");
    ASSERT_TRUE(bar.found) << run.output;
    for (const char* name : TOP_OBJECTS)
    {
        const SBox box = LastBoxOf(run.output, name);
        ASSERT_TRUE(box.found) << name << " is not shown\n" << run.output;
        // Half a pixel for the rounding of the shares.
        EXPECT_GE(box.top, bar.bottom - 0.5f)
            << name << " " << Describe(box) << " lies under the top bar " << Describe(bar) << "\n"
            << run.output;
        // The section's picture reaches down past the window.
        if (std::string(name) != "section_3/map")
        {
            EXPECT_LE(box.bottom, static_cast<float>(height) + 0.5f) << name << " " << Describe(box);
        }
    }
}
} // namespace

TEST(GrellMap, TheMapsTopShowsBelowTheTopBarOnASmallPhone) { ExpectTheMapsTopBelowTheTopBar(320, 480); }

TEST(GrellMap, TheMapsTopShowsBelowTheTopBarInTheDefaultWindow) { ExpectTheMapsTopBelowTheTopBar(540, 960); }

TEST(GrellMap, TheMapsTopShowsBelowTheTopBarInALandscapeWindow) { ExpectTheMapsTopBelowTheTopBar(1280, 720); }
