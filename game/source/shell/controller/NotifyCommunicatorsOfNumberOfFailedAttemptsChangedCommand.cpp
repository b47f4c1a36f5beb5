/*
 * Publishes the number of failed attempts kept by the attempts model to the listening attempts
 * communicators. The command only reads the count; changing it has to happen before Execute.
 */
#include "shell/controller/NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IAttemptsCommunicator.h"
#include "shell/model/AttemptsModel.h"
#include "shell/model/CommunicatorsModel.h"

NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand::NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , attempts(locator.Resolve<AttemptsModel>())
{
}

void NotifyCommunicatorsOfNumberOfFailedAttemptsChangedCommand::Execute()
{
    // An unresolved model ends the command silently, so the receivers keep the number they were
    // last given.
    if (communicators == nullptr || attempts == nullptr)
        return;
    const CVector<IAttemptsCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IAttemptsCommunicator>();
    for (IAttemptsCommunicator* communicator : listening)
        communicator->UpdateNumberOfFailedAttempts(attempts->GetNumberOfFailedAttempts());
}
