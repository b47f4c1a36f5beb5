/*
 * Holds the notes of recent progress until they are taken; the level ids start at 0, which
 * RecentProgressionHelper reads as nothing noted.
 */
#include "shell/model/RecentProgressionModel.h"

RecentProgressionModel::RecentProgressionModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , recentlyUnlockedLevelId(0)
    , recentlyUnlockedEpisodeId("")
    , recentlyCompletedAllLevelsInEpisodeId("")
    , friendsBeatenLevelId(0)
    , friendsPassedLevelId(0)
    , increasedNumberOfStarsOnLevelId(0)
    , hasRecentlyAddedCollectibles(false)
{
}

// Id and list are cleared together, so no friends stay behind under a level id of 0.
void RecentProgressionModel::ResetFriendsBeaten()
{
    friendsBeatenLevelId = 0;
    friendsBeaten.Clear();
}

void RecentProgressionModel::ResetFriendsPassed()
{
    friendsPassedLevelId = 0;
    friendsPassed.Clear();
}
