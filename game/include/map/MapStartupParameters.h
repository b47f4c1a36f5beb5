/*
 * Carries a snapshot of values into the map: setters store what they are given, and getters return
 * it unchanged. Nothing is checked or matched against anything else, so lists and ids that belong
 * together must be filled in consistently by the caller. Lists and pointers come back as
 * references into this object, so they must not outlive it, and a later setter call changes what
 * they show.
 */
#pragma once
// Everything the shell hands a new map: its levels, where the player stands, what happened
// since the map was last shown, and the shell's services it borrows.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "map/MapContextServiceLocatorParameters.h"
#include "map/model/MapCollaboration.h"
#include "map/model/dto/MapBoosterDTO.h"
#include "map/model/dto/MapCollectionDescriptionDTO.h"
#include "map/model/dto/MapLevelDTO.h"
#include "shared/model/RecentProgression.h"

class IAudioHandler;

class MapStartupParameters
{
public:
    // Replaces the whole list instead of appending to it; the levels are held by value.
    void SetMapLevelDTOs(const CVector<MapLevelDTO>& value) { mapLevelDTOs = value; }
    const CVector<MapLevelDTO>& GetMapLevelDTOs() const { return mapLevelDTOs; }
    // Kept apart from the levels: no setter compares the two lists, so their lengths may differ.
    void SetIsEpisodeUnlocked(const CVector<bool>& value) { isEpisodeUnlocked = value; }
    const CVector<bool>& GetIsEpisodeUnlocked() const { return isEpisodeUnlocked; }
    void SetLastEpisodeId(unsigned int value) { lastEpisodeId = value; }
    unsigned int GetLastEpisodeId() const { return lastEpisodeId; }
    void SetLastUnlockedLevelId(unsigned int value) { lastUnlockedLevelId = value; }
    unsigned int GetLastUnlockedLevelId() const { return lastUnlockedLevelId; }
    void SetRecentProgression(const SP<RecentProgression>& value) { recentProgression = value; }
    const SP<RecentProgression>& GetRecentProgression() const { return recentProgression; }
    void SetCollaborations(const CVector<SP<MapCollaboration>>& value) { collaborations = value; }
    const CVector<SP<MapCollaboration>>& GetCollaborations() const { return collaborations; }
    void SetLastPlayedLevelId(unsigned int value) { lastPlayedLevelId = value; }
    unsigned int GetLastPlayedLevelId() const { return lastPlayedLevelId; }
    // Wider than the other ids here, which are unsigned int; storing it in one of those could cut
    // off high bits.
    void SetCurrentUserId(long long value) { currentUserId = value; }
    long long GetCurrentUserId() const { return currentUserId; }
    void SetCurrentUserName(const SP<CString>& value) { currentUserName = value; }
    const SP<CString>& GetCurrentUserName() const { return currentUserName; }
    void SetLastPlayedEpisodeId(unsigned int value) { lastPlayedEpisodeId = value; }
    unsigned int GetLastPlayedEpisodeId() const { return lastPlayedEpisodeId; }
    void SetMapBoosterDTOs(const CVector<SP<MapBoosterDTO>>& value) { mapBoosterDTOs = value; }
    const CVector<SP<MapBoosterDTO>>& GetMapBoosterDTOs() const { return mapBoosterDTOs; }
    void SetOwnCollectibleIds(const CVector<unsigned int>& value) { ownCollectibleIds = value; }
    const CVector<unsigned int>& GetOwnCollectibleIds() const { return ownCollectibleIds; }
    // Collections reach a running map through MapCommunication::UpdateCollections.
    const CVector<SP<MapCollectionDescriptionDTO>>& GetCollections() const { return collections; }

    // Written directly by the shell's switch to the map.
    bool isFacebookConnected = false;
    // Only a starting value, like the flag above: later changes reach the map through
    // MapCommunication::UpdateConnectionState.
    bool isFacebookUserAuthenticated = false;
    // Held by value, but its members are raw pointers that start null, so copying it copies the
    // pointers and not the services.
    MapContextServiceLocatorParameters serviceLocatorParameters;
    // Null until assigned, and not deleted here.
    IAudioHandler* audioHandler = nullptr;

private:
    CVector<MapLevelDTO> mapLevelDTOs;
    CVector<bool> isEpisodeUnlocked;
    // The numeric ids start at 0, so a getter returning 0 cannot tell an id never set from one set
    // to 0.
    unsigned int lastEpisodeId = 0;
    unsigned int lastUnlockedLevelId = 0;
    SP<RecentProgression> recentProgression;
    CVector<SP<MapCollaboration>> collaborations;
    unsigned int lastPlayedLevelId = 0;
    long long currentUserId = 0;
    // A pointer, unlike the numeric id, so a name that was never set differs from an empty one.
    SP<CString> currentUserName;
    unsigned int lastPlayedEpisodeId = 0;
    CVector<SP<MapBoosterDTO>> mapBoosterDTOs;
    CVector<unsigned int> ownCollectibleIds;
    CVector<SP<MapCollectionDescriptionDTO>> collections;
};
