/*
 * Holds one account's ids, name, email and password, and tells a single optional listener after
 * every change made through a setter. An account whose email is the placeholder text counts as not
 * connected. Setters store the value first and call Modified afterwards, so a listener that reads
 * the account already finds the new state.
 */
#include "vedozorari/account/CVorndomAccount.h"

#include <cstring>

namespace Vedozorari
{
const char* const CVorndomAccount::mAccountNoEmail = "@GENERATE@";
const char* const CVorndomAccount::mAccountNoName = "NEW_ACCOUNT";

CVorndomAccount::CVorndomAccount(const char* name, const char* email, const char* password, long long coreUserId,
                                 long long selectableAvatarId, IVorndomAccountModifiedListener* listener)
    : coreUserId(coreUserId)
    , userName(name)
    , userEmail(email)
    , userPassword(password)
    , selectableAvatarId(selectableAvatarId)
    , listener(listener)
{
}

bool CVorndomAccount::IsConnected() const { return std::strcmp(GetUserEmail(), mAccountNoEmail) != 0; }

void CVorndomAccount::SetCoreUserId(long long id)
{
    // Compared before the store overwrites the old id; setting the same id again still notifies,
    // but with false.
    const bool changed = id != coreUserId;
    coreUserId = id;
    Modified(changed);
}

void CVorndomAccount::SetUserName(const char* name)
{
    userName.Set(name);
    Modified(false);
}

void CVorndomAccount::SetUserEmail(const char* email)
{
    userEmail.Set(email);
    Modified(false);
}

void CVorndomAccount::SetUserPassword(const char* password)
{
    userPassword.Set(password);
    Modified(false);
}

void CVorndomAccount::SetSelectableAvatarId(long long id)
{
    selectableAvatarId = id;
    Modified(false);
}

void CVorndomAccount::Modified(bool coreUserIdChanged)
{
    if (listener != nullptr)
    {
        listener->OnVorndomAccountModified(coreUserIdChanged);
    }
}
} // namespace Vedozorari
