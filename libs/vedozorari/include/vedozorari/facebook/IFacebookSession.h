/*
 * Declares an asynchronous service: a caller starts a login, dialog, graph or user request with a
 * listener, and the outcome arrives in a later callback. Dialogs and graph requests return an id
 * that their answer repeats, while logins and user requests have none to tell two answers apart. A
 * listener is passed as a bare pointer and has to stay alive until its answer, and answers stop
 * when Poll is no longer called.
 */
#pragma once
// The Facebook service as the game's Facebook session uses it: login, permissions, request
// dialogs, graph requests and the signed-in user. Every answer comes from Poll, on the main
// thread. Access tokens are never logged.

#include "core/containers/CPair.h"
#include "core/containers/CVector.h"

namespace Fb
{
// The pairs hold bare pointers, so the texts must outlive the use of the list.
typedef CVector<CPair<const char*, const char*>> CParameters;

class IFacebookSessionListener
{
public:
    enum EOpenSessionResult
    {
        RESULT_SUCCESS = 0,
        RESULT_NO_PERMISSIONS = 1,
        RESULT_USER_CANCELLED = 2,
        RESULT_TIMED_OUT = 3,
        RESULT_UNEXPECTED_ERROR = 4,
    };

    virtual ~IFacebookSessionListener() {}
    // error is null on success.
    virtual void OnOpenWithReadPermissions(const char* error, EOpenSessionResult result) = 0;
    virtual void OnReauthorizeWithPublishPermissions(const char* error, EOpenSessionResult result) = 0;
};

class IDialogListener
{
public:
    virtual ~IDialogListener() {}
    virtual void OnDialogComplete(unsigned id, const CParameters& parameters) = 0;
    virtual void OnDialogCancel(unsigned id) = 0;
    virtual void OnDialogError(unsigned id, const char* error) = 0;
};

class IGraphListener
{
public:
    virtual ~IGraphListener() {}
    virtual void OnGraphComplete(unsigned id, const char* body) = 0;
    virtual void OnGraphError(unsigned id, const char* error) = 0;
};

class IUserListener
{
public:
    virtual ~IUserListener() {}
    virtual void OnGetUser(const char* id, const char* name, const char* firstName, const char* lastName,
                           const char* link, const char* username) = 0;
    virtual void OnGetUserFailed(const char* error) = 0;
};

class IFacebookSession
{
public:
    enum EMethod
    {
        METHOD_GET = 0,
        METHOD_POST = 1,
        METHOD_DELETE = 2,
    };

    // Virtual because CSession owns its adapter through a pointer to this type.
    virtual ~IFacebookSession() {}
    virtual void Initialize(const char* appId, const char* secondText) = 0;
    virtual void OpenWithReadPermissions(const CVector<const char*>& permissions, IFacebookSessionListener* listener,
                                         const char* url, bool silent) = 0;
    virtual void ReauthorizeWithPublishPermissions(const CVector<const char*>& permissions,
                                                   IFacebookSessionListener* listener) = 0;
    virtual bool HasPermissions(const CVector<const char*>& permissions) = 0;
    virtual void Close() = 0;
    virtual void CloseAndClearCache() = 0;
    virtual void Poll() = 0;
    virtual void EnableFrictionlessRequests() = 0;
    virtual unsigned Dialog(const char* method, const CParameters& parameters, IDialogListener* listener) = 0;
    virtual unsigned RequestWithGraphPath(EMethod method, const char* path, const CParameters& parameters,
                                          IGraphListener* listener) = 0;
    virtual void RequestUser(IUserListener* listener) = 0;
    // Null while not signed in.
    virtual const char* GetAccessToken() = 0;
    virtual bool IsValid() = 0;
    virtual bool OpenUrl(const char* url) = 0;
    virtual void HandleGotFocus() = 0;
    virtual void HandleLostFocus() = 0;
    virtual void HandleWillTerminate() = 0;
};
} // namespace Fb
