#pragma once
// One collaboration lock on the map. Complete once as many friends helped (or slots were
// bought) as it requires; a bought slot or an unknown friend has an empty picture address.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class MapCollaboration
{
public:
    MapCollaboration(unsigned int id, unsigned int requiredFriends, const CVector<SP<CString>>& friendPictureUrls,
                     const CVector<long long>& friendUserIds, bool reached)
        : id(id)
        , requiredFriends(requiredFriends)
        , friendPictureUrls(friendPictureUrls)
        , friendUserIds(friendUserIds)
        , reached(reached)
    {
    }

    unsigned int GetId() const { return id; }
    unsigned int GetRequiredFriends() const { return requiredFriends; }
    const CVector<SP<CString>>& GetFriendPictureUrls() const { return friendPictureUrls; }
    const CVector<long long>& GetFriendUserIds() const { return friendUserIds; }
    bool IsReached() const { return reached; }
    bool IsComplete() const { return friendPictureUrls.GetSize() >= static_cast<int>(requiredFriends); }

private:
    unsigned int id;
    unsigned int requiredFriends;
    CVector<SP<CString>> friendPictureUrls;
    CVector<long long> friendUserIds;
    bool reached;
};
