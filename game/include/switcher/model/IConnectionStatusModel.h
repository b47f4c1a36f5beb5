#pragma once
// Whether the player is connected to and signed in with the social network, as the level's
// screens need to know.

#include "genericswitcher/model/ConnectionState.h"

class IConnectionStatusModel
{
public:
    virtual ~IConnectionStatusModel() {}

    virtual void Initialise(bool connected, bool authenticated) = 0;
    virtual bool IsFacebookConnected() const = 0;
    virtual bool IsFacebookAuthenticated() const = 0;
    virtual void ConnectionChanged(GenericSwitcher::ConnectionState state) = 0;
};
