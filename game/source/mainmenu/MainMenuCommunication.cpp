/*
 * Announces a new connection state to the main menu as an event carrying that state.
 */
#include "mainmenu/MainMenuCommunication.h"

#include "genericswitcher/event/ConnectionStateChangedEvent.h"

void MainMenuCommunication::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, state));
}
