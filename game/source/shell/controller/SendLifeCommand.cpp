/*
 * Passes the user ids carried by a SendLifeEvent to the backend service as gifts of a life;
 * without the service nothing is sent.
 */
#include "shell/controller/SendLifeCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/SendLifeEvent.h"
#include "shell/service/IDerarService.h"

SendLifeCommand::SendLifeCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , event(static_cast<const SendLifeEvent&>(event))
{
}

void SendLifeCommand::Execute()
{
    if (derar != nullptr)
        derar->SendGiveLifeTo(event.userIds);
}
