#pragma once
// One account of the maker's account system as the sign-in and the game see it.

namespace Vedozorari
{
class IVorndomAccount
{
public:
    virtual ~IVorndomAccount() {}
    virtual long long GetCoreUserId() const = 0;
    virtual const char* GetUserName() const = 0;
    virtual const char* GetUserEmail() const = 0;
    // Never logged.
    virtual const char* GetUserPassword() const = 0;
    virtual long long GetSelectableAvatarId() const = 0;
    // True once the account was signed up with a real address.
    virtual bool IsConnected() const = 0;
};

class IVorndomAccountModifiedListener
{
public:
    virtual ~IVorndomAccountModifiedListener() {}
    virtual void OnVorndomAccountModified(bool coreUserIdChanged) = 0;
};
} // namespace Vedozorari
