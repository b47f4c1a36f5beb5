#pragma once
// A communicator whose screen shows the shell's levels.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Level;

class ILevelCommunicator
{
public:
    virtual ~ILevelCommunicator() {}

    virtual void UpdateLevels(const CVector<SP<Level>>& levels) = 0;
    virtual void UpdateLevel(const Level& level) = 0;
};
