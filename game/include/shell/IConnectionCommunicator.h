#pragma once
// A communicator whose screen shows the social-network connection.

#include "genericswitcher/model/ConnectionState.h"

class IConnectionCommunicator
{
public:
    virtual ~IConnectionCommunicator() {}

    virtual void UpdateConnectionState(GenericSwitcher::ConnectionState state) = 0;
};
