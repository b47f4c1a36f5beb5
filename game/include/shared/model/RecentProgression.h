/*
 * Keeps a plain record that is filled through setters and read through getters. Each setter
 * replaces its one value and leaves the others alone, so the filler must keep related values, such
 * as the from and to levels, in step itself. IsEmpty lets a reader test the record as a whole
 * before going through the single values.
 */
#pragma once
// What happened since the level map was last shown (levels, episodes, stars, boosters,
// collaborations, collections, collectibles), handed to the map once for its playback.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "shared/model/FriendPassedInfo.h"
#include "shared/model/FriendsBeatenInfo.h"

class RecentProgression
{
public:
    // The number and bool members have no initialisers in the class, so the constructor has to set
    // them; a new plain field needs the same, or it starts with an indeterminate value.
    RecentProgression();

    unsigned int GetFromLevelId() const { return fromLevelId; }
    void SetFromLevelId(unsigned int id) { fromLevelId = id; }
    unsigned int GetToLevelId() const { return toLevelId; }
    void SetToLevelId(unsigned int id) { toLevelId = id; }
    unsigned int GetRecentlyCompletedAllLevelsInEpisodeId() const { return recentlyCompletedAllLevelsInEpisodeId; }
    void SetRecentlyCompletedAllLevelsInEpisodeId(unsigned int id) { recentlyCompletedAllLevelsInEpisodeId = id; }
    unsigned int GetRecentlyUnlockedEpisodeId() const { return recentlyUnlockedEpisodeId; }
    void SetRecentlyUnlockedEpisodeId(unsigned int id) { recentlyUnlockedEpisodeId = id; }
    const SP<FriendsBeatenInfo>& GetFriendsBeatenInfo() const { return friendsBeatenInfo; }
    void SetFriendsBeatenInfo(const SP<FriendsBeatenInfo>& info) { friendsBeatenInfo = info; }
    const SP<FriendPassedInfo>& GetFriendPassedInfo() const { return friendPassedInfo; }
    void SetFriendPassedInfo(const SP<FriendPassedInfo>& info) { friendPassedInfo = info; }
    unsigned int GetIncreasedNumberOfStarsOnLevelId() const { return increasedNumberOfStarsOnLevelId; }
    void SetIncreasedNumberOfStarsOnLevelId(unsigned int id) { increasedNumberOfStarsOnLevelId = id; }
    // Refers to the list inside this object, so a caller that needs it after the object is gone,
    // or after the next set, must take a copy.
    const CVector<unsigned int>& GetUnlockedBoosterTypeIds() const { return unlockedBoosterTypeIds; }
    // Replaces the list rather than adding to it: setting 3 and then 5 leaves only 5.
    void SetUnlockedBoosterTypeIds(const CVector<unsigned int>& ids) { unlockedBoosterTypeIds = ids; }
    const CVector<int>& GetCompletedCollaborationIds() const { return completedCollaborationIds; }
    void SetCompletedCollaborationIds(const CVector<int>& ids) { completedCollaborationIds = ids; }
    bool GetHasRecentlyAddedCollectibles() const { return hasRecentlyAddedCollectibles; }
    // Only tells that there are some; which collectibles they are is not recorded here.
    void SetHasRecentlyAddedCollectibles(bool value) { hasRecentlyAddedCollectibles = value; }
    const CVector<unsigned int>& GetRecentlyCompletedCollections() const { return recentlyCompletedCollections; }
    void SetRecentlyCompletedCollections(const CVector<unsigned int>& ids) { recentlyCompletedCollections = ids; }

    // Nothing to play back. Completed collections alone do not count: the map shows them
    // elsewhere.
    bool IsEmpty() const;

private:
    unsigned int fromLevelId;
    unsigned int toLevelId;
    unsigned int recentlyCompletedAllLevelsInEpisodeId;
    unsigned int recentlyUnlockedEpisodeId;
    SP<FriendsBeatenInfo> friendsBeatenInfo;
    SP<FriendPassedInfo> friendPassedInfo;
    unsigned int increasedNumberOfStarsOnLevelId;
    CVector<unsigned int> unlockedBoosterTypeIds;
    // Signed ids, unlike the unsigned booster and collection lists.
    CVector<int> completedCollaborationIds;
    bool hasRecentlyAddedCollectibles;
    CVector<unsigned int> recentlyCompletedCollections;
};
