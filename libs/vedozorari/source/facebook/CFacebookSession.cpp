/*
 * Drives a Facebook login through an adapter and passes the outcome on to registered listeners.
 * Opening and publish requests hand the adapter this session as its callback target, and the
 * answer comes back through the two On... methods, which adjust the state where needed and then
 * tell the listeners. The stored state moves from created to opening, then to open or failed, and
 * to closed on Close. Dialogs, the current user and friends are served by member objects built on
 * the same adapter. Poll must be called regularly for adapters that deliver their answers from it.
 */
#include "vedozorari/facebook/CFacebookSession.h"

#include "vedozorari/social/ListenerList.h"

#include <cstring>

namespace Facebook
{
// Takes ownership of the adapter, which the destructor deletes. The permissions are kept as
// CString objects, from which Open builds a fresh pointer list on each call.
CSession::CSession(Fb::IFacebookSession* adapter, const CVector<const char*>& permissions, const char* appId)
    : adapter(adapter)
    , state(Social::SESSION_STATE_CREATED)
    , dialog(*adapter, state)
    , currentUser(*adapter)
    , friends(*adapter)
{
    for (int i = 0; i < permissions.GetSize(); ++i)
    {
        readPermissions.PushBack(CString(permissions[i]));
    }
    adapter->Initialize(appId, nullptr);
    adapter->EnableFrictionlessRequests();
}

CSession::~CSession() { delete adapter; }

void CSession::AddSessionListener(Social::ISessionListener* listener) { Social::AddListenerOnce(listeners, listener); }

void CSession::RemoveSessionListener(Social::ISessionListener* listener)
{
    Social::RemoveListener(listeners, listener);
}

void CSession::Open(const char* url, bool silent)
{
    // Set before the adapter is called, so that an answer given from inside that call is not
    // overwritten with OPENING.
    state = Social::SESSION_STATE_OPENING;
    CVector<const char*> permissions;
    for (int i = 0; i < readPermissions.GetSize(); ++i)
    {
        // These pointers refer to strings held by readPermissions, so that list must not change
        // while the adapter uses them.
        permissions.PushBack(readPermissions[i].Get());
    }
    adapter->OpenWithReadPermissions(permissions, this, url, silent);
}

void CSession::Close(Social::ECloseActionUser, Social::ECloseActionCache cache)
{
    state = Social::SESSION_STATE_CLOSED;
    // Any value other than KEEP clears the cached login. The user action is ignored.
    if (cache != Social::CLOSE_ACTION_CACHE_KEEP)
        adapter->CloseAndClearCache();
    else
        adapter->Close();
    // The loop runs over a copy, so a listener that removes itself in the callback does not shift
    // the indexes.
    const CVector<Social::ISessionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
    {
        told[i]->OnSessionClose(this);
    }
}

void CSession::RequestPublishPermissions(const CVector<const char*>& permissions)
{
    adapter->ReauthorizeWithPublishPermissions(permissions, this);
}

bool CSession::HasPermissions(const CVector<const char*>& permissions) { return adapter->HasPermissions(permissions); }

void CSession::Poll() { adapter->Poll(); }

int CSession::GetState()
{
    // INVALID is worked out on each call and not stored: if the adapter becomes valid again, the
    // session reads as OPEN once more.
    return state == Social::SESSION_STATE_OPEN && !adapter->IsValid() ? Social::SESSION_STATE_INVALID : state;
}

const char* CSession::GetAccessToken() { return adapter->GetAccessToken(); }

bool CSession::HandleUrl(const char* url)
{
    return url != nullptr && std::strncmp(url, "fb", 2) == 0 && adapter->OpenUrl(url);
}

void CSession::HandleAppGotFocus() { adapter->HandleGotFocus(); }

void CSession::HandleAppLostFocus() { adapter->HandleLostFocus(); }

void CSession::HandleAppWillTerminate() { adapter->HandleWillTerminate(); }

void CSession::OnOpenWithReadPermissions(const char* error, EOpenSessionResult result)
{
    const CVector<Social::ISessionListener*> told = listeners;
    if (result == RESULT_SUCCESS)
    {
        // Set before the listeners run, so GetState called from a callback already sees the open
        // session.
        state = Social::SESSION_STATE_OPEN;
        Social::CSessionInfo info;
        info.accessToken = adapter->GetAccessToken();
        for (int i = 0; i < told.GetSize(); ++i)
            told[i]->OnSessionOpen(this, info);
        return;
    }
    state = Social::SESSION_STATE_FAILED;
    // The cast converts by number, so both enums must keep the same values in the same order.
    for (int i = 0; i < told.GetSize(); ++i)
        told[i]->OnSessionOpenFailed(this, error, static_cast<Social::EOpenSessionResult>(result));
}

// Success and failure both arrive through one listener call, and the session state stays as it
// was.
void CSession::OnReauthorizeWithPublishPermissions(const char* error, EOpenSessionResult result)
{
    const CVector<Social::ISessionListener*> told = listeners;
    for (int i = 0; i < told.GetSize(); ++i)
        told[i]->OnPublishPermissionsRequested(this, error, static_cast<Social::EOpenSessionResult>(result));
}
} // namespace Facebook
