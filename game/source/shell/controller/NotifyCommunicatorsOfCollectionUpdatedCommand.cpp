/*
 * Tells the listening collection communicators that collections have changed. The call carries no
 * data, so a receiver has to get the new state by itself.
 */
#include "shell/controller/NotifyCommunicatorsOfCollectionUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ICollectionCommunicator.h"
#include "shell/model/CommunicatorsModel.h"

NotifyCommunicatorsOfCollectionUpdatedCommand::NotifyCommunicatorsOfCollectionUpdatedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), communicators(locator.Resolve<CommunicatorsModel>())
{
}

void NotifyCommunicatorsOfCollectionUpdatedCommand::Execute()
{
    // Without the communicators model there is no list of receivers, so the command ends quietly.
    if (communicators == nullptr)
        return;
    const CVector<ICollectionCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<ICollectionCommunicator>();
    for (ICollectionCommunicator* communicator : listening)
        communicator->UpdateCollections();
}
