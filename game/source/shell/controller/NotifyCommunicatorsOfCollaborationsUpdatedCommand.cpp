/*
 * Passes the collaborations held by the collaboration model to the listening communicators that
 * implement ICollaborationCommunicator. No event data is used, so the model must be updated before
 * the command runs.
 */
#include "shell/controller/NotifyCommunicatorsOfCollaborationsUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ICollaborationCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ICollaborationModel.h"

NotifyCommunicatorsOfCollaborationsUpdatedCommand::NotifyCommunicatorsOfCollaborationsUpdatedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , collaborations(locator.Resolve<ICollaborationModel>())
{
}

void NotifyCommunicatorsOfCollaborationsUpdatedCommand::Execute()
{
    // Both models are needed: one names the receivers, the other holds the data. If either is
    // unresolved, no communicator is called.
    if (communicators == nullptr || collaborations == nullptr)
        return;
    const CVector<ICollaborationCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<ICollaborationCommunicator>();
    for (ICollaborationCommunicator* communicator : listening)
        communicator->UpdateCollaborations(collaborations->GetCollaborations());
}
