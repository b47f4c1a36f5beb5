#pragma once
// A communicator whose screen shows the collaboration locks.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Collaboration;

class ICollaborationCommunicator
{
public:
    virtual ~ICollaborationCommunicator() {}

    virtual void UpdateCollaborations(const CVector<SP<Collaboration>>& collaborations) = 0;
};
