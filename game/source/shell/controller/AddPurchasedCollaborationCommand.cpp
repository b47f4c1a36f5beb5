/*
 * Hands the collaboration id currently held by the model to the service as purchased, then sets
 * that id to 0.
 */
#include "shell/controller/AddPurchasedCollaborationCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/service/IDerarService.h"

AddPurchasedCollaborationCommand::AddPurchasedCollaborationCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , collaborations(locator.Resolve<ICollaborationModel>())
    , derar(locator.Resolve<IDerarService>())
{
}

void AddPurchasedCollaborationCommand::Execute()
{
    if (collaborations == nullptr || derar == nullptr)
        return;
    derar->AddPurchasedCollaboration(collaborations->GetCurrentCollaborationId());
    // Has to follow the call above: cleared first, the id passed on would be 0.
    collaborations->SetCurrentCollaborationId(0);
}
