/*
 * Finds a collaboration by its id with a walk through the list, or gives an empty pointer.
 */
#include "shell/model/CollaborationModel.h"

SP<Collaboration> CollaborationModel::GetCollaboration(int id) const
{
    for (int i = 0; i < collaborations.GetSize(); ++i)
    {
        if (collaborations[i]->GetId() == static_cast<unsigned int>(id))
            return collaborations[i];
    }
    return SP<Collaboration>();
}
