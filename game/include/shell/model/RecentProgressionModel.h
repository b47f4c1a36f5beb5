/*
 * Gathers separate facts that are noted, read and reset independently of each other. A reset
 * leaves 0, empty text, an empty list or false, which stands for nothing noted. Reading clears
 * nothing, so a consumer reads a fact first and resets it afterwards; without the reset the same
 * fact is handed out again.
 */
#pragma once
// The facts noted since the level map was last shown, kept until the map takes them over; a
// single id keeps the last value noted, a list keeps every entry.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "robotlegs/Actor.h"

class RecentProgressionModel : public Robotlegs::Actor
{
public:
    explicit RecentProgressionModel(Robotlegs::ServiceLocator& locator);

    unsigned int GetRecentlyUnlockedLevelId() const { return recentlyUnlockedLevelId; }
    // Unlocking 12 and then 13 before a reset leaves 13 alone.
    void SetRecentlyUnlockedLevelId(unsigned int id) { recentlyUnlockedLevelId = id; }
    void ResetRecentlyUnlockedLevelId() { recentlyUnlockedLevelId = 0; }

    // The reference follows the member, so text needed after the reset must be copied first.
    const CString& GetRecentlyUnlockedEpisodeId() const { return recentlyUnlockedEpisodeId; }
    void SetRecentlyUnlockedEpisodeId(const CString& id) { recentlyUnlockedEpisodeId = id; }
    void ResetRecentlyUnlockedEpisodeId() { recentlyUnlockedEpisodeId = CString(""); }

    const CString& GetRecentlyCompletedAllLevelsInEpisodeId() const { return recentlyCompletedAllLevelsInEpisodeId; }
    void SetRecentlyCompletedAllLevelsInEpisodeId(const CString& id) { recentlyCompletedAllLevelsInEpisodeId = id; }
    void ResetRecentlyCompletedAllLevelsInEpisodeId() { recentlyCompletedAllLevelsInEpisodeId = CString(""); }

    // Nothing notes friends beaten or passed; they stay 0 and empty.
    unsigned int GetFriendsBeatenLevelId() const { return friendsBeatenLevelId; }
    void ResetFriendsBeaten();
    unsigned int GetFriendsPassedLevelId() const { return friendsPassedLevelId; }
    void ResetFriendsPassed();

    unsigned int GetIncreasedNumberOfStarsOnLevelId() const { return increasedNumberOfStarsOnLevelId; }
    // Takes the id of the level, not its number of stars.
    void SetIncreasedNumberOfStarsOnLevelId(unsigned int id) { increasedNumberOfStarsOnLevelId = id; }
    void ResetIncreasedNumberOfStarsOnLevelId() { increasedNumberOfStarsOnLevelId = 0; }

    // This is the live list, not a copy: the reset below empties it for whoever still holds the
    // reference.
    const CVector<unsigned int>& GetRecentlyUnlockedBoosterIds() const { return recentlyUnlockedBoosterIds; }
    // Repeats are not filtered: adding 4 twice leaves two entries.
    void AddRecentlyUnlockedBoosterId(unsigned int id) { recentlyUnlockedBoosterIds.PushBack(id); }
    void ResetRecentlyUnlockedBoosterIds() { recentlyUnlockedBoosterIds.Clear(); }

    const CVector<int>& GetCompletedCollaborationIds() const { return completedCollaborationIds; }
    void AddCompletedCollaborationId(int id) { completedCollaborationIds.PushBack(id); }
    void ResetCompletedCollaborationIds() { completedCollaborationIds.Clear(); }

    const CVector<unsigned int>& GetRecentlyCompletedCollections() const { return recentlyCompletedCollections; }
    void AddRecentlyCompletedCollection(unsigned int id) { recentlyCompletedCollections.PushBack(id); }
    void ResetRecentlyCompletedCollections() { recentlyCompletedCollections.Clear(); }

    bool GetHasRecentlyAddedCollectibles() const { return hasRecentlyAddedCollectibles; }
    // Setting false does the same as the reset; the flag tells neither which collectibles came nor
    // how many.
    void SetHasRecentlyAddedCollectibles(bool value) { hasRecentlyAddedCollectibles = value; }
    void ResetRecentlyAddedCollectibles() { hasRecentlyAddedCollectibles = false; }

private:
    // The plain numbers and the flag have no initialisers here, so the constructor must set them;
    // one left out would hold an indeterminate value.
    unsigned int recentlyUnlockedLevelId;
    CString recentlyUnlockedEpisodeId;
    CString recentlyCompletedAllLevelsInEpisodeId;
    unsigned int friendsBeatenLevelId;
    CVector<long long> friendsBeaten;
    unsigned int friendsPassedLevelId;
    CVector<long long> friendsPassed;
    unsigned int increasedNumberOfStarsOnLevelId;
    CVector<unsigned int> recentlyUnlockedBoosterIds;
    CVector<int> completedCollaborationIds;
    CVector<unsigned int> recentlyCompletedCollections;
    bool hasRecentlyAddedCollectibles;
};
