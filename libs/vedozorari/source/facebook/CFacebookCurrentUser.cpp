/*
 * Asks the Facebook session for the current user and hands the answer to the registered listeners,
 * either as one user record or as an error text. The session gets this object as its callback, so
 * the object has to stay alive until the answer arrives.
 */
#include "vedozorari/facebook/CFacebookCurrentUser.h"

#include "vedozorari/social/ListenerList.h"

namespace Facebook
{
CCurrentUser::CCurrentUser(Fb::IFacebookSession& adapter) : adapter(adapter) {}

void CCurrentUser::RequestCurrentUser() { adapter.RequestUser(this); }

void CCurrentUser::AddCurrentUserListener(Social::ICurrentUserListener* listener)
{
    Social::AddListenerOnce(listeners, listener);
}

void CCurrentUser::RemoveCurrentUserListener(Social::ICurrentUserListener* listener)
{
    Social::RemoveListener(listeners, listener);
}

void CCurrentUser::OnGetUser(const char* id, const char* name, const char*, const char*, const char*, const char*)
{
    Social::IFriendsListener::SFriendData user;
    // A null id or name becomes an empty string and still counts as a received user, not as a
    // failure. The other four values are ignored.
    user.userId = CString(id != nullptr ? id : "");
    user.name = CString(name != nullptr ? name : "");
    user.pictureUrl = CString("");
    // Copied: a listener may remove itself.
    const CVector<Social::ICurrentUserListener*> current = listeners;
    for (Social::ICurrentUserListener* listener : current)
        listener->OnCurrentUserReceived(user);
}

void CCurrentUser::OnGetUserFailed(const char* error)
{
    // A listener added during this round is not in the copy and hears only the next answer.
    const CVector<Social::ICurrentUserListener*> current = listeners;
    for (Social::ICurrentUserListener* listener : current)
        listener->OnCurrentUserFailed(error != nullptr ? error : "");
}
} // namespace Facebook
