#pragma once
// An account held by the account manager; every setter reports to the manager, which writes
// the accounts file.

#include "core/strings/CString.h"
#include "vedozorari/account/IVorndomAccount.h"

namespace Vedozorari
{
class CVorndomAccount : public IVorndomAccount
{
public:
    // The e-mail of an account that has none, and the name of one created without a name.
    static const char* const mAccountNoEmail;
    static const char* const mAccountNoName;

    CVorndomAccount(const char* name, const char* email, const char* password, long long coreUserId,
                    long long selectableAvatarId, IVorndomAccountModifiedListener* listener);
    CVorndomAccount(const CVorndomAccount&) = delete;
    CVorndomAccount& operator=(const CVorndomAccount&) = delete;

    long long GetCoreUserId() const override { return coreUserId; }
    const char* GetUserName() const override { return Text(userName); }
    const char* GetUserEmail() const override { return Text(userEmail); }
    const char* GetUserPassword() const override { return Text(userPassword); }
    long long GetSelectableAvatarId() const override { return selectableAvatarId; }
    bool IsConnected() const override;

    // Reports "changed" only when the id differs.
    void SetCoreUserId(long long id);
    void SetUserName(const char* name);
    void SetUserEmail(const char* email);
    void SetUserPassword(const char* password);
    void SetSelectableAvatarId(long long id);

private:
    static const char* Text(const CString& text) { return text.IsNull() ? "" : text.Get(); }
    void Modified(bool coreUserIdChanged);

    long long coreUserId;
    CString userName;
    CString userEmail;
    CString userPassword;
    long long selectableAvatarId;
    IVorndomAccountModifiedListener* listener;
};
} // namespace Vedozorari
