/*
 * Tells the listening purchase communicators that buying a product package failed. The package
 * type comes from the event that triggered the command.
 */
#include "shell/controller/NotifyCommunicatorsOfBuyFailedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IPurchaseCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/service/DerarServiceProductPackageEvent.h"

// The cast is not checked at run time, so this command may only be bound to events of type
// DerarServiceProductPackageEvent.
NotifyCommunicatorsOfBuyFailedCommand::NotifyCommunicatorsOfBuyFailedCommand(Robotlegs::ServiceLocator& locator,
                                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , event(static_cast<const DerarServiceProductPackageEvent&>(event))
{
}

void NotifyCommunicatorsOfBuyFailedCommand::Execute()
{
    if (communicators == nullptr)
        return;
    const CVector<IPurchaseCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IPurchaseCommunicator>();
    // The pointers are raw, so the communicators must stay alive until the loop ends.
    for (IPurchaseCommunicator* communicator : listening)
        communicator->NotifyBuyFailed(event.GetProductPackageType());
}
