#pragma once
// The map view's rules that need no scene: which level each station shows, which sections stay
// attached, whose portraits stand at a level, and when a touch is a tap.

#include "core/containers/CVector.h"

class MapLevel;

class MapViewRules
{
public:
    // Sections are this many units tall (and the map this wide) before scaling to the screen.
    static constexpr float SECTION_SIZE = 1024.0f;
    // The map's width on a screen: the screen's on a portrait screen; a landscape one shows the
    // map at its centre, as wide as the 9:16 portrait column the other screens fit in.
    static float MapWidth(float screenWidth, float screenHeight)
    {
        return screenWidth > screenHeight ? screenHeight * 9.0f / 16.0f : screenWidth;
    }
    // The scroll area keeps the map's edges this far inside the screen's when it rests.
    static constexpr float EDGE_MARGIN = 10.0f;
    // The shell's top bar covers this much of the portrait column (1080 x 1920 units) the screens
    // are fitted into, at its top.
    static constexpr float TOP_BAR_HEIGHT = 120.0f;
    // How far above the map's top edge the map may scroll, so that it comes to rest below the top
    // bar rather than under it: the bar's height on this screen and the edge margin.
    static float TopRoom(float screenWidth, float screenHeight);
    // A touch that moved this far (squared, in game units) is a drag, not a tap.
    static constexpr float TAP_DISTANCE_SQUARED = 900.0f;
    // At most this many portraits stand at one level.
    static const int MAX_PORTRAITS = 4;

    // Level ids of the stations, section by section (counts from the scene; -1 marks a section
    // without stations). Stations are numbered across the sections from 1; a station beyond the
    // last level gets 0, and so does every station after it.
    static CVector<CVector<unsigned int>> NumberStations(const CVector<int>& stationsPerSection,
                                                         unsigned int numberOfLevels);

    // The section at the screen's lower edge for the scroll translation's y and the sections'
    // scale.
    static int LowestVisibleSection(float translationY, float scale);
    // Sections from one below the lowest visible one to two above it stay attached.
    static bool IsSectionAttached(int section, int lowestVisibleSection)
    {
        return section >= lowestVisibleSection - 1 && section <= lowestVisibleSection + 2;
    }

    struct Portrait
    {
        // Index into the level's users.
        int user;
        bool isCurrentUser;
    };
    // Up to three users all get portraits. With four, all four do when the current user is not
    // among them, and only he does when he is (he is then the last user); with five or more
    // nobody does, as the crowd would hide the station.
    static CVector<Portrait> ChoosePortraits(int numberOfUsers, bool currentUserOnLevel);

    static bool IsTap(float dx, float dy) { return dx * dx + dy * dy < TAP_DISTANCE_SQUARED; }

    // An unlocked level that is the last one, or whose next level is locked.
    static bool IsCurrentLevel(const CVector<const MapLevel*>& levels, const MapLevel& level);
};
