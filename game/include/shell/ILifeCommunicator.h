#pragma once
// A communicator whose screen shows the player's lives.

#include "core/base/SP.h"

class ILifeCommunicator
{
public:
    virtual ~ILifeCommunicator() {}

    virtual void UpdateLives(unsigned int lives) = 0;
};
