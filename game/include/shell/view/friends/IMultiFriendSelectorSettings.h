#pragma once
// What the friend selector is opened for: its three texts and the event its choice goes out in.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class IMultiFriendSelectorSettings
{
public:
    virtual ~IMultiFriendSelectorSettings() {}

    // Localisation keys: title, subtitle, send button.
    virtual CVector<CString> GetTexts() const = 0;
    // The FriendsSelectedEvent type the chosen friends go out in.
    virtual const CStringId& GetEventType() const = 0;
    virtual bool ShouldPreSelectAllFriends() const = 0;
};

class AskLivesMultiFriendSelectorSettings : public IMultiFriendSelectorSettings
{
public:
    CVector<CString> GetTexts() const override;
    const CStringId& GetEventType() const override;
    bool ShouldPreSelectAllFriends() const override { return false; }
};

class CollaborationMultiFriendSelectorSettings : public IMultiFriendSelectorSettings
{
public:
    CVector<CString> GetTexts() const override;
    const CStringId& GetEventType() const override;
    bool ShouldPreSelectAllFriends() const override { return false; }
};
