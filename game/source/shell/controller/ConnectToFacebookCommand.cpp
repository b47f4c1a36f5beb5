/*
 * Asks the service for a Facebook connection, or reports the missing network as a connection state
 * change.
 */
#include "shell/controller/ConnectToFacebookCommand.h"

#include "core/platform/CReachability.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/service/IDerarService.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
ConnectToFacebookCommand::ConnectToFacebookCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , flag(static_cast<const ConnectEvent&>(event).flag)
{
}

void ConnectToFacebookCommand::Execute()
{
    if (!Network::CReachability::IsInternetReachable())
    {
        // Listeners hear of the failure through the same event type as other state changes, and
        // the service is not called at all.
        dispatcher->DispatchEvent(
            ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, CONNECTION_STATE_NO_NETWORK));
        return;
    }
    if (derar != nullptr)
        derar->FacebookConnect(!flag);
}
} // namespace GenericSwitcher
