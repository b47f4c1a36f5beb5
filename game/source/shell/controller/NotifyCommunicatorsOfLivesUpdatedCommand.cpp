/*
 * Sends the lives from the life model to the listening life communicators. It reads the model when
 * it runs, so changes to the lives must be stored there first.
 */
#include "shell/controller/NotifyCommunicatorsOfLivesUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ILifeCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILifeModel.h"

NotifyCommunicatorsOfLivesUpdatedCommand::NotifyCommunicatorsOfLivesUpdatedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , lives(locator.Resolve<ILifeModel>())
{
}

void NotifyCommunicatorsOfLivesUpdatedCommand::Execute()
{
    if (communicators == nullptr || lives == nullptr)
        return;
    const CVector<ILifeCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<ILifeCommunicator>();
    // With no listeners the loop body never runs and the life model is not read.
    for (ILifeCommunicator* communicator : listening)
        communicator->UpdateLives(lives->GetLives());
}
