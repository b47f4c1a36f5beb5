/*
 * Starts the service by calling its Initialise, if the locator has one.
 */
#include "shell/controller/InitialiseDerarCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/service/IDerarService.h"

InitialiseDerarCommand::InitialiseDerarCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), derar(locator.Resolve<IDerarService>())
{
}

void InitialiseDerarCommand::Execute()
{
    if (derar != nullptr)
        derar->Initialise();
}
