#pragma once
// Settings of a level that only its game mode understands; the game supplies the concrete
// classes and finds them by run-time type.

namespace GenericSwitcher
{
class ISwitcherGameModeConfiguration
{
public:
    virtual ~ISwitcherGameModeConfiguration() {}
};
} // namespace GenericSwitcher
