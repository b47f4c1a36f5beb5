/*
 * Holds two connection flags, both false until Initialise sets them together. A later state change
 * updates only the connected flag, and every state but the connected one clears it.
 */
#include "switcher/model/SwitcherConnectionStatusModel.h"

SwitcherConnectionStatusModel::SwitcherConnectionStatusModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), facebookConnected(false), facebookAuthenticated(false)
{
}

void SwitcherConnectionStatusModel::Initialise(bool connected, bool authenticated)
{
    facebookConnected = connected;
    facebookAuthenticated = authenticated;
}

void SwitcherConnectionStatusModel::ConnectionChanged(GenericSwitcher::ConnectionState state)
{
    facebookConnected = state == GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK;
}
