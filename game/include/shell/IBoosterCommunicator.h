#pragma once
// A communicator whose screen shows the player's boosters.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Booster;

class IBoosterCommunicator
{
public:
    virtual ~IBoosterCommunicator() {}

    virtual void UpdateBoosters(CVector<SP<Booster>>& boosters) = 0;
    virtual void UseBooster(unsigned int boosterId) = 0;
};
