#pragma once
// The main menu's half of the bridge to the shell: the menu's requests go out here; the
// connection state comes in.

#include "genericswitcher/model/ConnectionState.h"
#include "shell/Communication.h"

class MainMenuCommunication : public Communication
{
public:
    explicit MainMenuCommunication(Robotlegs::ServiceLocator& locator) : Communication(locator) {}

    // Announces ConnectionStateChangedEvent::CHANGED inside the menu.
    void UpdateConnectionState(GenericSwitcher::ConnectionState state);
};
