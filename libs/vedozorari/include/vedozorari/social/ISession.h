#pragma once
// The neutral face of a social-network sign-in: opened and closed, reporting to its listeners,
// and handing out its request dialog, signed-in user and friends where the network has them.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

namespace Social
{
class ICurrentUser;
class IDialog;
class IFriends;
class INotifier;
class IPosting;
class ISession;

enum EOpenSessionResult
{
    OPEN_SESSION_SUCCESS = 0,
    OPEN_SESSION_NO_PERMISSIONS = 1,
    OPEN_SESSION_USER_CANCELLED = 2,
    OPEN_SESSION_TIMED_OUT = 3,
    OPEN_SESSION_UNEXPECTED_ERROR = 4,
};

enum ESessionState
{
    // Opened, but the login is no longer valid.
    SESSION_STATE_INVALID = 0,
    SESSION_STATE_CREATED = 1,
    SESSION_STATE_OPENING = 2,
    SESSION_STATE_OPEN = 3,
    SESSION_STATE_FAILED = 4,
    SESSION_STATE_CLOSED = 5,
};

enum ECloseActionUser
{
    CLOSE_ACTION_USER_NONE = 0,
};

enum ECloseActionCache
{
    CLOSE_ACTION_CACHE_KEEP = 0,
    CLOSE_ACTION_CACHE_CLEAR = 1,
};

// What an opened session tells; the token is null for the account-system session.
struct CSessionInfo
{
    const char* accessToken = nullptr;
    int reserved0 = 0;
    int reserved1 = 0;
};

class ISessionListener
{
public:
    virtual ~ISessionListener() {}
    virtual void OnSessionOpen(ISession* session, const CSessionInfo& info) = 0;
    virtual void OnSessionOpenFailed(ISession* session, const char* error, EOpenSessionResult result) = 0;
    virtual void OnSessionClose(ISession* session) = 0;
    virtual void OnPublishPermissionsRequested(ISession* session, const char* error, EOpenSessionResult result) = 0;
};

class ISession
{
public:
    virtual ~ISession() {}
    // A listener already present is not added twice.
    virtual void AddSessionListener(ISessionListener* listener) = 0;
    virtual void RemoveSessionListener(ISessionListener* listener) = 0;
    virtual void Open(const char* url, bool silent) = 0;
    virtual void Close(ECloseActionUser user, ECloseActionCache cache) = 0;
    virtual void RequestPublishPermissions(const CVector<const char*>& permissions) = 0;
    virtual bool HasPermissions(const CVector<const char*>& permissions) = 0;
    virtual void Poll() = 0;
    virtual int GetState() = 0;
    // Null when there is none; never logged.
    virtual const char* GetAccessToken() = 0;
    // True when the URL was the session's.
    virtual bool HandleUrl(const char* url) = 0;
    virtual void HandleAppGotFocus() = 0;
    virtual void HandleAppLostFocus() = 0;
    virtual void HandleAppWillTerminate() = 0;
    // The parts below are owned by the session; null where its network has none. Neither
    // network here posts to a player's page or sends notifications of its own.
    virtual IDialog* GetDialog() { return nullptr; }
    virtual IPosting* GetPosting() { return nullptr; }
    virtual ICurrentUser* GetCurrentUser() { return nullptr; }
    virtual IFriends* GetFriends() { return nullptr; }
    virtual INotifier* GetNotifier() { return nullptr; }
};
} // namespace Social
