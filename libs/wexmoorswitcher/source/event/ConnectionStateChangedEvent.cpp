/*
 * Event that reports a change of connection state in the game's own terms. The constructor
 * translates the backend's value once through a table, so listeners need not know the backend's
 * enum.
 */
#include "genericswitcher/event/ConnectionStateChangedEvent.h"

ConnectionStateChangedEvent::ConnectionStateChangedEvent(const CStringId& type, Derar::EConnectionState backendState)
    : Flash::Event(type), state(FromBackendState(backendState))
{
}

GenericSwitcher::ConnectionState ConnectionStateChangedEvent::FromBackendState(Derar::EConnectionState backendState)
{
    // Indexed by the backend's value: disconnected, social network disconnected, connecting to
    // it, connected to it, session opened, its connection failed, connecting, connected, failed.
    static const GenericSwitcher::ConnectionState STATES[] = {
        GenericSwitcher::CONNECTION_STATE_DISCONNECTED,
        GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_DISCONNECTED,
        GenericSwitcher::CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK,
        GenericSwitcher::CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK,
        GenericSwitcher::CONNECTION_STATE_SOCIAL_SESSION_OPENED,
        GenericSwitcher::CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED,
        GenericSwitcher::CONNECTION_STATE_CONNECTING,
        GenericSwitcher::CONNECTION_STATE_CONNECTED,
        GenericSwitcher::CONNECTION_STATE_CONNECTION_FAILED,
    };
    const int value = static_cast<int>(backendState);
    // The table has nine entries, so 0 to 8 are translated, while -1 or 9 is reported as
    // disconnected instead of reading past the table. A state added to the backend's enum needs
    // its entry at the same index, or it will be taken for disconnected.
    if (value < 0 || value >= static_cast<int>(sizeof(STATES) / sizeof(STATES[0])))
        return GenericSwitcher::CONNECTION_STATE_DISCONNECTED;
    return STATES[value];
}
