/*
 * Rebuilds the collaboration model from the backend's containers, turning the slots of each into a
 * list of friend ids.
 */
#include "shell/controller/SynchroniseCollaborationsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/service/IDerarService.h"

SynchroniseCollaborationsCommand::SynchroniseCollaborationsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , collaborations(locator.Resolve<ICollaborationModel>())
{
}

void SynchroniseCollaborationsCommand::Execute()
{
    if (derar == nullptr || collaborations == nullptr)
        return;
    // The loop only adds, so the model has to be reset first.
    collaborations->ResetCollaborations();
    for (const Derar::CCollaborationContainer& container : derar->GetCollaborationContainers())
    {
        const bool passed = derar->HasCurrentUserPassedCollaboration(static_cast<unsigned int>(container.id));
        CVector<long long> friends;
        for (const Derar::CCollaborationSlot& slot : container.slots)
        {
            // An empty slot is listed as -1 once the collaboration is passed and skipped before
            // that. Slots of 7, empty, empty give 7, -1, -1 or just 7, with a slot count of 3
            // either way.
            if (slot.filled)
                friends.PushBack(slot.friendId);
            else if (passed)
                friends.PushBack(-1);
        }
        collaborations->AddCollaboration(SP<Collaboration>(new Collaboration(
            static_cast<unsigned int>(container.id), friends, static_cast<unsigned int>(container.slots.GetSize()))));
    }
}
