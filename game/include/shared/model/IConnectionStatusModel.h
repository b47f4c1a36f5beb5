#pragma once
// A screen's view of the social-network connection: connected means the network's state 2.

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
