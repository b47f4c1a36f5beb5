#pragma once
// The session of the maker's own account system: it has no login of its own and opens at once.

#include "vedozorari/social/ISession.h"

namespace Vorndom
{
class CSession : public Social::ISession
{
public:
    void AddSessionListener(Social::ISessionListener* listener) override;
    void RemoveSessionListener(Social::ISessionListener* listener) override;
    void Open(const char* url, bool silent) override;
    void Close(Social::ECloseActionUser user, Social::ECloseActionCache cache) override;
    void RequestPublishPermissions(const CVector<const char*>&) override {}
    bool HasPermissions(const CVector<const char*>&) override { return false; }
    void Poll() override {}
    int GetState() override { return state; }
    const char* GetAccessToken() override { return nullptr; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

private:
    int state = Social::SESSION_STATE_CREATED;
    CVector<Social::ISessionListener*> listeners;
};
} // namespace Vorndom
