#pragma once
// Whether the player is connected to and signed in with the social network, for the map.

#include "robotlegs/Actor.h"
#include "shared/model/IConnectionStatusModel.h"

class MapConnectionStatusModel : public Robotlegs::Actor, public IConnectionStatusModel
{
public:
    explicit MapConnectionStatusModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator) {}

    void Initialise(bool connected, bool authenticated) override
    {
        facebookConnected = connected;
        facebookAuthenticated = authenticated;
    }
    bool IsFacebookConnected() const override { return facebookConnected; }
    bool IsFacebookAuthenticated() const override { return facebookAuthenticated; }
    // Only a connection to the social network counts; signing in is left as it was.
    void ConnectionChanged(GenericSwitcher::ConnectionState state) override
    {
        facebookConnected = state == GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK;
    }

private:
    bool facebookConnected = false;
    bool facebookAuthenticated = false;
};
