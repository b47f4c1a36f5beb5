/*
 * Splits account handling between a manager interface and two listener interfaces. The Update
 * methods return nothing: their outcome is told through the Success and Failure pairs of
 * IVorndomAccountManagerListener, while IVorndomAccountChangeListener hears which account became
 * active and why. Accounts are handed out as IVorndomAccount, whose getters are all const, so a
 * change is made by passing the account back to the manager with the new value.
 */
#pragma once
// The accounts this installation has used, which of them is active, and the account changes
// that go to the backend.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace Vedozorari
{
class IVorndomAccount;

// SetActiveVorndomAccount takes this value and OnVorndomAccountChanged receives the same type, so
// a listener can tell a fresh sign-up (0) or a program start (2) from a new id on the active
// account (1).
enum EVorndomAccountChangeAction
{
    // A newly created account was made active after a connect.
    VORNDOM_ACCOUNT_CHANGE_NEW_ACCOUNT = 0,
    // The active account's core user id was set anew.
    VORNDOM_ACCOUNT_CHANGE_CORE_USER_ID = 1,
    // The account activated when the manager was built.
    VORNDOM_ACCOUNT_CHANGE_STARTUP = 2,
};

class IVorndomAccountChangeListener
{
public:
    virtual ~IVorndomAccountChangeListener() {}
    // previous is null when no account was active.
    virtual void OnVorndomAccountChanged(const IVorndomAccount& current, const IVorndomAccount* previous,
                                         EVorndomAccountChangeAction action) = 0;
};

// Zero is an error here, not success, which has its own callback. The numbers do not carry over
// between these enums: 1 is a failed call for a name, an address in use for an e-mail and a
// refusal for an avatar.
enum EUpdateUserNameError
{
    UPDATE_USER_NAME_MALFORMED = 0,
    UPDATE_USER_NAME_CALL_FAILED = 1,
    UPDATE_USER_NAME_OTHER = 2,
};

enum EUpdateUserEmailError
{
    UPDATE_USER_EMAIL_MALFORMED = 0,
    UPDATE_USER_EMAIL_USED = 1,
    UPDATE_USER_EMAIL_CALL_FAILED = 2,
    UPDATE_USER_EMAIL_OTHER = 3,
};

enum EUpdatePasswordError
{
    UPDATE_PASSWORD_MALFORMED = 0,
    UPDATE_PASSWORD_CALL_FAILED = 1,
    UPDATE_PASSWORD_OTHER = 2,
};

// The one value is 2, so a zeroed variable of this type matches no enumerator.
enum EUpdateEmailAndPasswordError
{
    UPDATE_EMAIL_AND_PASSWORD_FAILED = 2,
};

enum EUpdateSelectableAvatarError
{
    UPDATE_SELECTABLE_AVATAR_CALL_FAILED = 0,
    UPDATE_SELECTABLE_AVATAR_REFUSED = 1,
};

enum ESendRetreivePasswordEmailError
{
    SEND_RETREIVE_PASSWORD_EMAIL_STATUS_ZERO = 0,
    SEND_RETREIVE_PASSWORD_EMAIL_CALL_FAILED = 1,
    SEND_RETREIVE_PASSWORD_EMAIL_OTHER = 2,
};

// Every callback is pure virtual, so an implementer has to define them all, even for requests it
// never makes.
class IVorndomAccountManagerListener
{
public:
    struct SSelectableAvatar
    {
        long long id = 0;
        CString pictureUrl;
    };

    virtual ~IVorndomAccountManagerListener() {}
    virtual void OnUpdateUserNameSuccess(const IVorndomAccount& account) = 0;
    // The refused name comes with the account, so a listener can show the attempted name beside
    // the one the account holds.
    virtual void OnUpdateUserNameFailure(const IVorndomAccount& account, const char* name,
                                         EUpdateUserNameError error) = 0;
    virtual void OnUpdateUserEmailSuccess(const IVorndomAccount& account) = 0;
    virtual void OnUpdateUserEmailFailure(const IVorndomAccount& account, const char* email,
                                          EUpdateUserEmailError error) = 0;
    virtual void OnUpdateSelectableAvatarSuccess(const IVorndomAccount& account) = 0;
    virtual void OnUpdateSelectableAvatarFailure(const IVorndomAccount& account, long long avatarId,
                                                 EUpdateSelectableAvatarError error) = 0;
    virtual void OnUpdatePasswordSuccess(const IVorndomAccount& account) = 0;
    // Carries the password in plain text. The rule that GetUserPassword is never logged applies to
    // this argument too, and to the one in OnUpdateEmailAndPasswordFailure.
    virtual void OnUpdatePasswordFailure(const IVorndomAccount& account, const char* password,
                                         EUpdatePasswordError error) = 0;
    virtual void OnUpdateEmailAndPasswordSuccess(const IVorndomAccount& account) = 0;
    virtual void OnUpdateEmailAndPasswordFailure(const IVorndomAccount& account, const char* email,
                                                 const char* password, EUpdateEmailAndPasswordError error) = 0;
    virtual void OnRequestSelectableAvatarsSuccess(const CVector<SSelectableAvatar>& avatars) = 0;
    virtual void OnRequestSelectableAvatarsFailure() = 0;
    virtual void OnRequestSendRetreivePasswordEmailSuccess() = 0;
    // Names neither an account nor an address, so with two requests open a listener cannot tell
    // from the arguments which one failed.
    virtual void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error) = 0;
};

class IVorndomAccountManager
{
public:
    virtual ~IVorndomAccountManager() {}
    // Null when an account with this core user id, or with this non-null e-mail, exists.
    virtual IVorndomAccount* AddVorndomAccount(const char* name, const char* email, const char* password,
                                               long long coreUserId) = 0;
    virtual IVorndomAccount* GetVorndomAccountForEmail(const char* email) = 0;
    virtual IVorndomAccount* GetVorndomAccountForCoreUserId(long long coreUserId) = 0;
    // Returns a reference and so cannot report that there is no active account; one has to be
    // active before the call. The lookups above return pointers, which must be tested.
    virtual IVorndomAccount& GetActiveVorndomAccount() = 0;
    virtual bool SetActiveVorndomAccount(const IVorndomAccount& account, EVorndomAccountChangeAction action) = 0;
    virtual void RequestSelectableAvatars() = 0;
    virtual void RequestSendRetreivePasswordEmail(const char* email) = 0;
    // The e-mail comes before the name here, but after it in AddVorndomAccount. Both are const
    // char*, so the compiler accepts them swapped.
    virtual void SetNewUserDetails(const IVorndomAccount& account, long long coreUserId, const char* email,
                                   const char* name) = 0;
    virtual void SetCoreUserId(const IVorndomAccount& account, long long coreUserId) = 0;
    virtual void UpdateUserName(const IVorndomAccount& account, const char* name) = 0;
    virtual void UpdateUserEmail(const IVorndomAccount& account, const char* email) = 0;
    virtual void UpdateSelectableAvatar(const IVorndomAccount& account, long long avatarId) = 0;
    virtual void UpdatePassword(const IVorndomAccount& account, const char* password) = 0;
    // Reports through its own pair of callbacks, not through those of UpdateUserEmail and
    // UpdatePassword, and its single error value does not tell which of the two was refused.
    virtual void UpdateEmailAndPassword(const IVorndomAccount& account, const char* email, const char* password) = 0;
    // A listener already present is not added twice.
    virtual void AddAccountChangeListener(IVorndomAccountChangeListener* listener) = 0;
    virtual void RemoveAccountChangeListener(IVorndomAccountChangeListener* listener) = 0;
};
} // namespace Vedozorari
