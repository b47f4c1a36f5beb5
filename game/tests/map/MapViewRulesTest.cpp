// The map view's rules that need no scene, and the delayed calls its portraits and the
// progression playback rely on.

#include "map/view/MapViewRules.h"

#include "core/platform/CTimer.h"
#include "map/model/MapLevel.h"
#include "map/model/dto/MapLevelDTO.h"
#include "map/view/DelayedCalls.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Joins the sections into one list in order. The borders between sections are lost and an empty
// section leaves no trace, so the caller compares the number of sections separately.
std::vector<unsigned int> Flatten(const CVector<CVector<unsigned int>>& sections)
{
    std::vector<unsigned int> ids;
    for (const CVector<unsigned int>& section : sections)
        for (unsigned int id : section)
            ids.push_back(id);
    return ids;
}

// Advances the frame clock in frames of an eighth of a second (exact in binary) up to the given
// time.
struct Clock
{
    Flash::TimerManager manager;
    CTimer timer;
    // Counts from the clock's construction and is never reset, so a callback can note it as its
    // time: frame 40 is 5 seconds.
    int frames = 0;

    // The time is absolute, not a step: RunTo(2) followed by RunTo(4.875) ends at 4.875 seconds. A
    // time already reached runs no frame.
    void RunTo(float seconds)
    {
        // Adding a half rounds to the nearest frame: 4.875 seconds is 39 frames, and 39.5 is cut
        // to 39.
        while (frames < static_cast<int>(seconds * 8.0f + 0.5f))
        {
            // The count goes up before the update so that a call run by the manager sees the
            // number of its own frame, and the timer advances first so that the manager works with
            // the new time.
            ++frames;
            timer.Advance(0.125f);
            manager.Update(timer);
        }
    }
};
} // namespace

TEST(MapViewRules, StationsAreNumberedAcrossSections)
{
    struct Case
    {
        std::vector<int> sections;
        unsigned int levels;
        // One entry for each station across all sections; 0 marks a station that has no level.
        std::vector<unsigned int> ids;
    };
    // A count of -1 and one of 0 both mean a section without stations, and numbering runs on past
    // it: in the first row the first section takes 1 to 10, the third goes on with 11 to 15 and
    // its other five stations get 0.
    const Case cases[] = {
        // The middle section has no stations; the last five stations have no level.
        {{10, -1, 10}, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0}},
        {{10, 0, 10}, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0}},
        {{3, 3}, 6, {1, 2, 3, 4, 5, 6}},
        {{3, 3}, 2, {1, 2, 0, 0, 0, 0}},
        {{2}, 0, {0, 0}},
    };
    for (const Case& c : cases)
    {
        CVector<int> counts;
        for (int count : c.sections)
            counts.PushBack(count);
        const CVector<CVector<unsigned int>> numbered = MapViewRules::NumberStations(counts, c.levels);
        EXPECT_EQ(numbered.GetSize(), counts.GetSize());
        EXPECT_EQ(Flatten(numbered), c.ids) << c.levels << " levels";
    }
}

TEST(MapViewRules, SectionsNearTheLowestVisibleOneStayAttached)
{
    struct Case
    {
        float translationY;
        float scale;
        int lowest;
        std::vector<int> attached;
    };
    // The rows fit sections 1024 units high before scaling. At 0.5273 a section is about 539.96
    // high, so 539 still lies in section 0, while 5 x 540 = 2700 lies just inside section 5.
    const Case cases[] = {
        {0.0f, 0.5273f, 0, {0, 1, 2}},
        {539.0f, 0.5273f, 0, {0, 1, 2}},
        {5.0f * 540.0f, 0.5273f, 5, {4, 5, 6, 7}},
        {5.0f * 1024.0f, 1.0f, 5, {4, 5, 6, 7}},
    };
    for (const Case& c : cases)
    {
        const int lowest = MapViewRules::LowestVisibleSection(c.translationY, c.scale);
        EXPECT_EQ(lowest, c.lowest) << c.translationY;
        std::vector<int> attached;
        // Attached are one section below the lowest visible one and two above it: 5 gives 4 to 7.
        // For 0 there is no section below, which leaves three.
        for (int section = 0; section < 10; ++section)
            if (MapViewRules::IsSectionAttached(section, lowest))
                attached.push_back(section);
        EXPECT_EQ(attached, c.attached) << c.translationY;
    }
}

TEST(MapViewRules, PortraitsOfAFullLevelAreThinnedOut)
{
    struct Case
    {
        int users;
        bool currentUserOnLevel;
        std::vector<int> shown;
        int currentUser;
    };
    // The current user is counted in users and has the last index, so 3 users with him there give
    // 2. Up to three portraits are all shown. With four, his stands alone if he is there,
    // otherwise all four are shown; with five there are none.
    const Case cases[] = {
        {0, false, {}, -1},           {3, true, {0, 1, 2}, 2}, {3, false, {0, 1, 2}, -1}, {4, true, {3}, 3},
        {4, false, {0, 1, 2, 3}, -1}, {5, true, {}, -1},       {5, false, {}, -1},
    };
    for (const Case& c : cases)
    {
        std::vector<int> shown;
        // Users are numbered from 0, so -1 can only mean that no portrait was marked as the
        // current user's.
        int currentUser = -1;
        for (const MapViewRules::Portrait& portrait : MapViewRules::ChoosePortraits(c.users, c.currentUserOnLevel))
        {
            shown.push_back(portrait.user);
            if (portrait.isCurrentUser)
                currentUser = portrait.user;
        }
        EXPECT_EQ(shown, c.shown) << c.users << " users, current user there: " << c.currentUserOnLevel;
        EXPECT_EQ(currentUser, c.currentUser) << c.users;
    }
}

TEST(MapViewRules, ATapMovesLessThanThirtyUnits)
{
    EXPECT_TRUE(MapViewRules::IsTap(29.0f, 0.0f));
    EXPECT_TRUE(MapViewRules::IsTap(0.0f, -29.0f));
    // The limit itself is no longer a tap.
    EXPECT_FALSE(MapViewRules::IsTap(30.0f, 0.0f));
    // The distance counts, not each axis by itself: 18 and 24 are both under 30, but the root of
    // 324 + 576 is exactly 30.
    EXPECT_FALSE(MapViewRules::IsTap(18.0f, 24.0f));
}

TEST(MapViewRules, APortraitScreensMapIsAsWideAsTheScreenALandscapeOnesAsAPortraitColumn)
{
    // In the landscape row the width follows from the height: 720 x 1080 / 1920 = 405. The square
    // screen still gets its full width.
    const struct
    {
        float width;
        float height;
        float mapWidth;
    } cases[] = {{1080.0f, 1920.0f, 1080.0f},
                 {640.0f, 960.0f, 640.0f},
                 {768.0f, 1024.0f, 768.0f},
                 {1280.0f, 720.0f, 405.0f},
                 {1000.0f, 1000.0f, 1000.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.mapWidth, MapViewRules::MapWidth(c.width, c.height)) << c.width << "x" << c.height;
}

// The top bar is the portrait column's top 120 of 1920 units, the column fitted whole into the
// window: the map's top may come down that far and the edge margin more.
TEST(MapViewRules, TheMapsTopMayComeDownBelowTheTopBar)
{
    // The column's scale is the smaller of width / 1080 and height / 1920, and the margin is 10.
    // For 320 x 480 the height decides: 0.25 x 120 + 10 = 40. An empty window leaves just the
    // margin.
    const struct
    {
        float width;
        float height;
        float room;
    } cases[] = {{540.0f, 960.0f, 70.0f},    {320.0f, 480.0f, 40.0f},  {1280.0f, 720.0f, 55.0f},
                 {1440.0f, 2560.0f, 170.0f}, {768.0f, 1024.0f, 74.0f}, {0.0f, 0.0f, 10.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.room, MapViewRules::TopRoom(c.width, c.height)) << c.width << "x" << c.height;
}

TEST(MapViewRules, TheCurrentLevelIsTheLastUnlockedOne)
{
    // Owns the levels; the lists handed to the rules hold plain pointers into it, so it has to
    // outlive them.
    std::vector<std::unique_ptr<MapLevel>> owned;
    CVector<const MapLevel*> levels;
    const bool locked[] = {false, false, true, true};
    for (unsigned int i = 0; i < 4; ++i)
    {
        MapLevelDTO data;
        data.id = i + 1;
        data.locked = locked[i];
        owned.emplace_back(new MapLevel(data));
        levels.PushBack(owned.back().get());
    }
    // Level 1 is open too, but level 2 after it is also open, so being unlocked is not enough.
    EXPECT_FALSE(MapViewRules::IsCurrentLevel(levels, *owned[0]));
    EXPECT_TRUE(MapViewRules::IsCurrentLevel(levels, *owned[1]));
    EXPECT_FALSE(MapViewRules::IsCurrentLevel(levels, *owned[2]));
    // All unlocked: the last level is the current one.
    CVector<const MapLevel*> firstTwo;
    firstTwo.PushBack(owned[0].get());
    firstTwo.PushBack(owned[1].get());
    EXPECT_TRUE(MapViewRules::IsCurrentLevel(firstTwo, *owned[1]));
}

// Portraits tapped at level 7 and, two seconds later, at level 9 come down five seconds after
// their own tap.
TEST(DelayedCalls, EachCallKeepsItsOwnDelay)
{
    Clock clock;
    // Declared after the clock, so the calls are destroyed while the timer manager they were given
    // still exists.
    DelayedCalls calls(clock.manager);
    std::vector<std::pair<unsigned int, int>> lowered;
    calls.Call(5.0f, [&]() { lowered.push_back({7u, clock.frames}); });
    clock.RunTo(2.0f);
    calls.Call(5.0f, [&]() { lowered.push_back({9u, clock.frames}); });
    // Frame 39, the last one before the first call is due.
    clock.RunTo(4.875f);
    EXPECT_TRUE(lowered.empty());
    clock.RunTo(10.0f);
    // The first call is due at 5 x 8 = frame 40, the second at (2 + 5) x 8 = frame 56. Had the
    // second call restarted the first one's delay, both would show 56.
    EXPECT_EQ(lowered, (std::vector<std::pair<unsigned int, int>>{{7u, 40}, {9u, 56}}));
    EXPECT_EQ(calls.GetPendingCount(), 0);
}

// Leaving the map while a delay runs: nothing reaches the destroyed owner.
TEST(DelayedCalls, CallsOfADestroyedOwnerNeverRun)
{
    Clock clock;
    int made = 0;
    {
        // Locals are destroyed in reverse order: the calls go first and the int they point to
        // after them. The counter made lives outside the block so that it can be read afterwards.
        std::unique_ptr<int> owner(new int(0));
        DelayedCalls calls(clock.manager);
        int* reached = owner.get();
        calls.Call(2.0f, [reached, &made]() { ++*reached, ++made; });
        // Halfway through the delay, so the call is still waiting when the block ends.
        clock.RunTo(1.0f);
        EXPECT_EQ(calls.GetPendingCount(), 1);
    }
    clock.RunTo(5.0f);
    EXPECT_EQ(made, 0);
    // The timer itself has to leave the manager as well, not just its callback.
    EXPECT_EQ(clock.manager.GetTimerCount(), 0);
}
