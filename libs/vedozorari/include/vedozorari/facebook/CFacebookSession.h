/*
 * Sits between the game's social interfaces and one Facebook adapter. Calls go down to the
 * adapter, login results come back through the private listener callbacks, and the dialog, user
 * and friends parts are members that work on that same adapter. The dialog part also holds the
 * session's state by reference, so a dialog error shows up in the state of the session.
 */
#pragma once
// The social session over the Facebook service: opens with the read permissions, reports to
// its listeners and hands opened URLs that begin with "fb" to the service.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "vedozorari/facebook/CFacebookCurrentUser.h"
#include "vedozorari/facebook/CFacebookDialog.h"
#include "vedozorari/facebook/CFacebookFriends.h"
#include "vedozorari/facebook/IFacebookSession.h"
#include "vedozorari/social/ISession.h"

namespace Facebook
{
class CSession : public Social::ISession, private Fb::IFacebookSessionListener
{
public:
    // Owns the adapter.
    CSession(Fb::IFacebookSession* adapter, const CVector<const char*>& readPermissions, const char* appId);
    ~CSession() override;
    // A copy would own the same adapter a second time, and a copied dialog part would still refer
    // to the first session's state.
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    void AddSessionListener(Social::ISessionListener* listener) override;
    void RemoveSessionListener(Social::ISessionListener* listener) override;
    void Open(const char* url, bool silent) override;
    void Close(Social::ECloseActionUser user, Social::ECloseActionCache cache) override;
    void RequestPublishPermissions(const CVector<const char*>& permissions) override;
    bool HasPermissions(const CVector<const char*>& permissions) override;
    void Poll() override;
    int GetState() override;
    const char* GetAccessToken() override;
    bool HandleUrl(const char* url) override;
    void HandleAppGotFocus() override;
    void HandleAppLostFocus() override;
    void HandleAppWillTerminate() override;
    // Points into this session, so it is valid only while the session lives.
    Social::IDialog* GetDialog() override { return &dialog; }
    Social::ICurrentUser* GetCurrentUser() override { return &currentUser; }
    Social::IFriends* GetFriends() override { return &friends; }

    Fb::IFacebookSession& GetAdapter() { return *adapter; }

private:
    void OnOpenWithReadPermissions(const char* error, EOpenSessionResult result) override;
    void OnReauthorizeWithPublishPermissions(const char* error, EOpenSessionResult result) override;

    // Stays declared ahead of the three parts: members are initialised in declaration order, and
    // each part's constructor takes a reference to the adapter.
    Fb::IFacebookSession* adapter;
    int state;
    CVector<Social::ISessionListener*> listeners;
    CVector<CString> readPermissions;
    CDialog dialog;
    CCurrentUser currentUser;
    CFriends friends;
};
} // namespace Facebook
