/*
 * Answers a collaboration event by noting the collaboration as completed in the recent progression
 * model. The id from the event is looked up in the collaboration model and then among the
 * service's containers, and nothing is recorded unless both know it.
 */
#include "shell/controller/UpdateRecentProgressionWithCollaborationsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/DerarServiceCollaborationEvent.h"
#include "shell/service/IDerarService.h"

// The event is cast unchecked, so this command may only be run for a
// DerarServiceCollaborationEvent.
UpdateRecentProgressionWithCollaborationsCommand::UpdateRecentProgressionWithCollaborationsCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , collaborations(locator.Resolve<ICollaborationModel>())
    , derar(locator.Resolve<IDerarService>())
    , progression(locator.Resolve<RecentProgressionModel>())
    , event(static_cast<const DerarServiceCollaborationEvent&>(event))
{
}

void UpdateRecentProgressionWithCollaborationsCommand::Execute()
{
    if (collaborations == nullptr || derar == nullptr || progression == nullptr)
        return;
    const int id = event.GetCollaborationId();
    const SP<Collaboration> collaboration = collaborations->GetCollaboration(id);
    if (!collaboration)
        return;
    for (const Derar::CCollaborationContainer& container : derar->GetCollaborationContainers())
    {
        if (container.id != id)
            continue;
        // A full collaboration is not recorded here: with 3 slots and a complete container, 2
        // users add the id and 3 users do not.
        if (collaboration->GetUserIds().GetSize() != static_cast<int>(collaboration->GetNumberOfSlots()) &&
            container.IsComplete())
            progression->AddCompletedCollaborationId(container.id);
        // Only the first container with the id is judged.
        return;
    }
}
