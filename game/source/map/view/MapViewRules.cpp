/*
 * Works out the numbers and choices the map view needs: station ids, room for the top bar, the
 * lowest section in sight, which portraits to make and whether a level is the current one. The
 * methods share no state and don't call each other, so their order is free.
 */
#include "map/view/MapViewRules.h"

#include "map/model/MapLevel.h"

#include <algorithm>
#include <cmath>

// Ids run on from 1 across the sections, and a station past the last level gets 0 but keeps its
// place. Counts {3, 2} with 4 levels give {1, 2, 3} and {4, 0}.
CVector<CVector<unsigned int>> MapViewRules::NumberStations(const CVector<int>& stationsPerSection,
                                                            unsigned int numberOfLevels)
{
    CVector<CVector<unsigned int>> ids;
    unsigned int nextId = 1;
    bool pastLastLevel = false;
    for (int count : stationsPerSection)
    {
        CVector<unsigned int> section;
        for (int t = 0; t < count; ++t)
        {
            const unsigned int id = nextId + static_cast<unsigned int>(t);
            if (id > numberOfLevels)
                pastLastLevel = true;
            section.PushBack(pastLastLevel ? 0u : id);
        }
        if (count > 0)
            nextId += static_cast<unsigned int>(count);
        ids.PushBack(section);
    }
    return ids;
}

float MapViewRules::TopRoom(float screenWidth, float screenHeight)
{
    // The column is scaled uniformly to fit the screen whole.
    const float column = std::min(screenWidth / 1080.0f, screenHeight / 1920.0f);
    // A negative screen size is held at factor 0, which leaves just EDGE_MARGIN.
    return TOP_BAR_HEIGHT * std::max(column, 0.0f) + EDGE_MARGIN;
}

int MapViewRules::LowestVisibleSection(float translationY, float scale)
{
    if (scale <= 0.0f)
        return 0;
    // floor makes a translation just below zero give section -1, where the cast alone would give
    // 0.
    return static_cast<int>(std::floor(translationY / (scale * SECTION_SIZE)));
}

CVector<MapViewRules::Portrait> MapViewRules::ChoosePortraits(int numberOfUsers, bool currentUserOnLevel)
{
    CVector<Portrait> portraits;
    const int count = numberOfUsers < MAX_PORTRAITS ? numberOfUsers : MAX_PORTRAITS;
    for (int i = 0; i < count; ++i)
    {
        const bool isCurrentUser = currentUserOnLevel && i == numberOfUsers - 1;
        const bool made =
            currentUserOnLevel ? (numberOfUsers < MAX_PORTRAITS || isCurrentUser) : numberOfUsers < MAX_PORTRAITS + 1;
        if (made)
            portraits.PushBack(Portrait{i, isCurrentUser});
    }
    return portraits;
}

bool MapViewRules::IsCurrentLevel(const CVector<const MapLevel*>& levels, const MapLevel& level)
{
    if (level.IsLocked())
        return false;
    int index = levels.GetSize();
    for (int i = 0; i < levels.GetSize(); ++i)
    {
        if (levels[i] != nullptr && levels[i]->GetId() == level.GetId())
        {
            index = i;
            break;
        }
    }
    // An id that isn't found leaves index at the list's size, so an unlocked level missing from
    // the list counts as current, just as the last one does.
    if (index >= levels.GetSize() - 1)
        return true;
    return levels[index + 1] != nullptr && levels[index + 1]->IsLocked();
}
