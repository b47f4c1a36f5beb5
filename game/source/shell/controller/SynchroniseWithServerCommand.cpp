/*
 * Asks the backend service to synchronise with the server, and does nothing if that service does
 * not resolve.
 */
#include "shell/controller/SynchroniseWithServerCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/service/IDerarService.h"

SynchroniseWithServerCommand::SynchroniseWithServerCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), derar(locator.Resolve<IDerarService>())
{
}

void SynchroniseWithServerCommand::Execute()
{
    if (derar != nullptr)
        derar->SynchroniseWithServer();
}
