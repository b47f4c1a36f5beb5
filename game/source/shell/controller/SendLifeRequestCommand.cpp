/*
 * Passes the friends picked in a FriendsSelectedEvent to the backend service as the people to ask
 * for a life; without the service nothing is sent.
 */
#include "shell/controller/SendLifeRequestCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/FriendsSelectedEvent.h"
#include "shell/service/IDerarService.h"

SendLifeRequestCommand::SendLifeRequestCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , event(static_cast<const FriendsSelectedEvent&>(event))
{
}

void SendLifeRequestCommand::Execute()
{
    if (derar != nullptr)
        derar->SendLifeRequest(event.userIds);
}
