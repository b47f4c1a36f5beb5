/*
 * Sends the current boosters to the listening communicators that implement IBoosterCommunicator.
 * The communicators model supplies the receivers and the boosters model the data.
 */
#include "shell/controller/NotifyCommunicatorsOfBoostersUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/CommunicatorsModel.h"

NotifyCommunicatorsOfBoostersUpdatedCommand::NotifyCommunicatorsOfBoostersUpdatedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , boosters(locator.Resolve<BoostersModel>())
{
}

void NotifyCommunicatorsOfBoostersUpdatedCommand::Execute()
{
    if (communicators == nullptr || boosters == nullptr)
        return;
    const CVector<IBoosterCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IBoosterCommunicator>();
    // The boosters are read from the model again for each receiver, so the model must be up to
    // date before this command runs.
    for (IBoosterCommunicator* communicator : listening)
        communicator->UpdateBoosters(boosters->GetBoosters());
}
