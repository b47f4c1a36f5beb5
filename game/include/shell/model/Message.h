#pragma once
// One message from a friend that the player has not dealt with yet, as the message centre lists
// it and the messages storage keeps it.

#include "core/strings/CString.h"

class Message
{
public:
    Message(long long id, const CString& type, const CString& name, const CString& data,
            const CString& profilePictureUrl, long long fromUserId)
        : id(id), type(type), name(name), data(data), profilePictureUrl(profilePictureUrl), fromUserId(fromUserId)
    {
    }

    // The shell's own id, not the backend's.
    long long GetId() const { return id; }
    const CString& GetType() const { return type; }
    const CString& GetName() const { return name; }
    const CString& GetData() const { return data; }
    const CString& GetProfilePictureUrl() const { return profilePictureUrl; }
    // The sender's backend user id.
    long long GetFromUserId() const { return fromUserId; }

private:
    long long id;
    CString type;
    CString name;
    CString data;
    CString profilePictureUrl;
    long long fromUserId;
};
