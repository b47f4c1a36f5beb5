#pragma once
// The connection state changed; sent into the level by the shell.

#include "genericswitcher/model/ConnectionState.h"
#include "wexmoorcommon/flash/Event.h"

namespace Derar
{
// The backend's connection state; the backend library defines its values with this
// underlying type.
enum EConnectionState : int;
} // namespace Derar

class ConnectionStateChangedEvent : public Flash::Event
{
public:
    static constexpr CStringId CHANGED{"ConnectionStateChangedEvent::CHANGED"};

    ConnectionStateChangedEvent(const CStringId& type, GenericSwitcher::ConnectionState state)
        : Flash::Event(type), state(state)
    {
    }
    // Folds the backend's state into the level's; a value the backend does not define reads as
    // disconnected.
    ConnectionStateChangedEvent(const CStringId& type, Derar::EConnectionState backendState);

    static GenericSwitcher::ConnectionState FromBackendState(Derar::EConnectionState backendState);

    GenericSwitcher::ConnectionState state;
};
