/*
 * Keeps two independent flags, both false until Initialise sets them together. ConnectionChanged
 * then recomputes the first from each new state, while the second keeps the value Initialise gave
 * it.
 */
#pragma once
// The main menu's connection model: a change of state touches only the connected flag.

#include "robotlegs/Actor.h"
#include "shared/model/IConnectionStatusModel.h"

class MainMenuConnectionStatusModel : public Robotlegs::Actor, public IConnectionStatusModel
{
public:
    explicit MainMenuConnectionStatusModel(Robotlegs::ServiceLocator& locator)
        : Robotlegs::Actor(locator), connected(false), authenticated(false)
    {
    }

    void Initialise(bool isConnected, bool isAuthenticated) override
    {
        connected = isConnected;
        authenticated = isAuthenticated;
    }
    bool IsFacebookConnected() const override { return connected; }
    bool IsFacebookAuthenticated() const override { return authenticated; }
    void ConnectionChanged(GenericSwitcher::ConnectionState state) override
    {
        // Every state but this one clears the flag: after Initialise(true, true), a different
        // state leaves connected false and authenticated still true.
        connected = state == GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK;
    }

private:
    bool connected;
    bool authenticated;
};
