#pragma once
// One row of a level's friends' toplist, shown by the map, the level-information dialog and
// the dialogs at the end of a level.

#include "shared/model/ToplistEntryData.h"

class GrellSharedToplistEntry : private ToplistEntryData
{
public:
    using ToplistEntryData::ToplistEntryData;
    // A copy of a row the shell handed to a screen.
    explicit GrellSharedToplistEntry(const ToplistEntryData& row) : ToplistEntryData(row) {}

    long long GetUserId() const { return userId; }
    const CString& GetName() const { return name; }
    unsigned int GetValue() const { return value; }
    const CString& GetPictureUrl() const { return pictureUrl; }
    bool IsCurrentUser() const { return isCurrentUser; }
    bool CanSendLife() const { return canSendLife; }
};
