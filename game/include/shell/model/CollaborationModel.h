/*
 * Keeps the locks in a list that can be emptied and refilled, while the id of the current lock is
 * held apart from it.
 */
#pragma once
// The shell's collaboration locks, in the order the synchronisation added them.

#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"

class CollaborationModel : public ICollaborationModel
{
public:
    CollaborationModel() : currentCollaborationId(0) {}

    void AddCollaboration(const SP<Collaboration>& collaboration) override { collaborations.PushBack(collaboration); }
    SP<Collaboration> GetCollaboration(int id) const override;
    const CVector<SP<Collaboration>>& GetCollaborations() const override { return collaborations; }
    unsigned int GetCurrentCollaborationId() const override { return currentCollaborationId; }
    void SetCurrentCollaborationId(unsigned int id) override { currentCollaborationId = id; }
    // Empties the list alone: the current id stays, so until the list is refilled it can name a
    // lock that is no longer held.
    void ResetCollaborations() override { collaborations.Clear(); }

private:
    CVector<SP<Collaboration>> collaborations;
    unsigned int currentCollaborationId;
};
