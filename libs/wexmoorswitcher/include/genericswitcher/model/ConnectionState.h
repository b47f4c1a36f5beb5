#pragma once
// The connection state as the level and its views see it: the social network's and the
// backend's states folded into one value.

namespace GenericSwitcher
{
enum ConnectionState : int
{
    CONNECTION_STATE_DISCONNECTED = 0,
    CONNECTION_STATE_CONNECTING_TO_SOCIAL_NETWORK = 1,
    CONNECTION_STATE_CONNECTED_TO_SOCIAL_NETWORK = 2,
    CONNECTION_STATE_SOCIAL_SESSION_OPENED = 3,
    CONNECTION_STATE_SOCIAL_NETWORK_CONNECTION_FAILED = 4,
    CONNECTION_STATE_CONNECTING = 5,
    CONNECTION_STATE_CONNECTED = 6,
    CONNECTION_STATE_CONNECTION_FAILED = 7,
    CONNECTION_STATE_NO_NETWORK = 8,
    CONNECTION_STATE_SOCIAL_NETWORK_DISCONNECTED = 9,
};
} // namespace GenericSwitcher
