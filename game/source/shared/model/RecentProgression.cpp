/*
 * Holds what changed in the player's progress, starting with nothing to report.
 */
#include "shared/model/RecentProgression.h"

RecentProgression::RecentProgression()
    : fromLevelId(0)
    , toLevelId(0)
    , recentlyCompletedAllLevelsInEpisodeId(0)
    , recentlyUnlockedEpisodeId(0)
    , increasedNumberOfStarsOnLevelId(0)
    , unlockedBoosterTypeIds(10)
    , completedCollaborationIds(30)
    , hasRecentlyAddedCollectibles(false)
    , recentlyCompletedCollections(30)
{
}

// Id 0 means that nothing happened for that field, so a real level or episode must not use 0. One
// set field or one list entry is enough to make the result false.
bool RecentProgression::IsEmpty() const
{
    return fromLevelId == 0 && toLevelId == 0 && recentlyCompletedAllLevelsInEpisodeId == 0 &&
           recentlyUnlockedEpisodeId == 0 && increasedNumberOfStarsOnLevelId == 0 && !friendsBeatenInfo &&
           !friendPassedInfo && unlockedBoosterTypeIds.GetSize() == 0 && completedCollaborationIds.GetSize() == 0 &&
           !hasRecentlyAddedCollectibles;
}
