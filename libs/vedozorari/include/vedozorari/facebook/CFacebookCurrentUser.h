#pragma once
// The signed-in Facebook player behind the session's Social::ICurrentUser.

#include "vedozorari/facebook/IFacebookSession.h"
#include "vedozorari/social/ICurrentUser.h"

namespace Facebook
{
class CCurrentUser : public Social::ICurrentUser, private Fb::IUserListener
{
public:
    explicit CCurrentUser(Fb::IFacebookSession& adapter);
    CCurrentUser(const CCurrentUser&) = delete;
    CCurrentUser& operator=(const CCurrentUser&) = delete;

    void RequestCurrentUser() override;
    void AddCurrentUserListener(Social::ICurrentUserListener* listener) override;
    void RemoveCurrentUserListener(Social::ICurrentUserListener* listener) override;

private:
    // Only the id and the name are kept: the record has no place for the rest.
    void OnGetUser(const char* id, const char* name, const char* firstName, const char* lastName, const char* link,
                   const char* username) override;
    void OnGetUserFailed(const char* error) override;

    Fb::IFacebookSession& adapter;
    CVector<Social::ICurrentUserListener*> listeners;
};
} // namespace Facebook
