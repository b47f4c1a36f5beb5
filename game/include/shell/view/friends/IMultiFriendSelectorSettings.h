#pragma once
// What the friend selector is opened for: its three texts and the event its choice goes out in.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class ExtendedSocialUserDto;

// A named choice of friends the selector may offer.
class IMultiFriendSelectionFilter
{
public:
    virtual ~IMultiFriendSelectionFilter() {}
    // A localisation key.
    virtual const char* GetName() const = 0;
    virtual bool ShouldIncludeUser(const SP<ExtendedSocialUserDto>& user) const = 0;
};

// The friends who play the game too; none for an empty user.
class HasApplicationInstalledFilter : public IMultiFriendSelectionFilter
{
public:
    const char* GetName() const override { return "dialogs.multiFriend.filter.pelmFriends"; }
    bool ShouldIncludeUser(const SP<ExtendedSocialUserDto>& user) const override;
};

class AllFriendsFilter : public IMultiFriendSelectionFilter
{
public:
    const char* GetName() const override { return "dialogs.multifriend.filter.allFriends"; }
    bool ShouldIncludeUser(const SP<ExtendedSocialUserDto>&) const override { return true; }
};

class IMultiFriendSelectorSettings
{
public:
    virtual ~IMultiFriendSelectorSettings() {}
    // New filters on every call, in the order offered.
    virtual CVector<SP<IMultiFriendSelectionFilter>> GetFilters() const = 0;

    // Localisation keys: title, subtitle, send button.
    virtual CVector<CString> GetTexts() const = 0;
    // The FriendsSelectedEvent type the chosen friends go out in.
    virtual const CStringId& GetEventType() const = 0;
    virtual bool ShouldPreSelectAllFriends() const = 0;
};

class AskLivesMultiFriendSelectorSettings : public IMultiFriendSelectorSettings
{
public:
    CVector<SP<IMultiFriendSelectionFilter>> GetFilters() const override;
    CVector<CString> GetTexts() const override;
    const CStringId& GetEventType() const override;
    bool ShouldPreSelectAllFriends() const override { return false; }
};

class CollaborationMultiFriendSelectorSettings : public IMultiFriendSelectorSettings
{
public:
    CVector<SP<IMultiFriendSelectionFilter>> GetFilters() const override;
    CVector<CString> GetTexts() const override;
    const CStringId& GetEventType() const override;
    bool ShouldPreSelectAllFriends() const override { return false; }
};
