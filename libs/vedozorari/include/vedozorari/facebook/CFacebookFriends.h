#pragma once
// The Facebook friends behind the session's Social::IFriends: one graph query at a time, its
// answer read as the records of the friends.

#include "vedozorari/facebook/IFacebookSession.h"
#include "vedozorari/social/IFriends.h"

namespace Facebook
{
class CFriends : public Social::IFriends, private Fb::IGraphListener
{
public:
    static const char* const QUERY;
    static const char* const PARSE_ERROR;

    explicit CFriends(Fb::IFacebookSession& adapter);
    CFriends(const CFriends&) = delete;
    CFriends& operator=(const CFriends&) = delete;

    // Sends nothing while a request is in flight.
    void RequestFriends() override;
    void AddFriendsListener(Social::IFriendsListener* listener) override;
    void RemoveFriendsListener(Social::IFriendsListener* listener) override;

    // The records of a graph answer's "data" array, in order; an element without its three texts
    // is left out. False when the text is no JSON object with such an array.
    static bool ReadFriends(const char* body, CVector<Social::IFriendsListener::SFriendData>& friends);

private:
    // Answers to other requests are ignored.
    void OnGraphComplete(unsigned id, const char* body) override;
    void OnGraphError(unsigned id, const char* error) override;
    void TellFailed(const char* error);

    Fb::IFacebookSession& adapter;
    CVector<Social::IFriendsListener*> listeners;
    bool inFlight;
    unsigned requestId;
};
} // namespace Facebook
