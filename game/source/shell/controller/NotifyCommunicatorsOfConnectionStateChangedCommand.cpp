/*
 * Forwards a changed connection state to the listening connection communicators. The state is
 * taken from the triggering event and not looked up in a model.
 */
#include "shell/controller/NotifyCommunicatorsOfConnectionStateChangedCommand.h"

#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/IConnectionCommunicator.h"
#include "shell/model/CommunicatorsModel.h"

// The static cast relies on the command being bound to ConnectionStateChangedEvent only; another
// event type would be read as if it had a state field.
NotifyCommunicatorsOfConnectionStateChangedCommand::NotifyCommunicatorsOfConnectionStateChangedCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , event(static_cast<const ConnectionStateChangedEvent&>(event))
{
}

void NotifyCommunicatorsOfConnectionStateChangedCommand::Execute()
{
    if (communicators == nullptr)
        return;
    const CVector<IConnectionCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IConnectionCommunicator>();
    for (IConnectionCommunicator* communicator : listening)
        communicator->UpdateConnectionState(event.state);
}
