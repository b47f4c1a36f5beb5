/*
 * Hands the core user id carried by a refresh event to the listening user communicators.
 */
#include "shell/controller/NotifyCommunicatorsOfCoureUserIdRefreshCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IUserCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/service/DerarServiceCoreUserIdRefreshEvent.h"

// Must be bound to DerarServiceCoreUserIdRefreshEvent, because the static cast accepts other Flash
// events without a run-time check.
NotifyCommunicatorsOfCoureUserIdRefreshCommand::NotifyCommunicatorsOfCoureUserIdRefreshCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , event(static_cast<const DerarServiceCoreUserIdRefreshEvent&>(event))
{
}

void NotifyCommunicatorsOfCoureUserIdRefreshCommand::Execute()
{
    if (communicators == nullptr)
        return;
    const CVector<IUserCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IUserCommunicator>();
    // The id comes from the event, so the receivers do not depend on a model having been updated
    // first.
    for (IUserCommunicator* communicator : listening)
        communicator->CoreIdUserRefresh(event.GetCoreUserId());
}
