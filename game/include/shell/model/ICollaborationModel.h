#pragma once
// The collaboration locks as the last synchronisation found them, and the one the player is
// asking help for or buying open.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class Collaboration;

class ICollaborationModel
{
public:
    virtual ~ICollaborationModel() {}

    virtual void AddCollaboration(const SP<Collaboration>& collaboration) = 0;
    // The first with the id; empty when none.
    virtual SP<Collaboration> GetCollaboration(int id) const = 0;
    virtual const CVector<SP<Collaboration>>& GetCollaborations() const = 0;
    virtual unsigned int GetCurrentCollaborationId() const = 0;
    virtual void SetCurrentCollaborationId(unsigned int id) = 0;
    virtual void ResetCollaborations() = 0;
};
