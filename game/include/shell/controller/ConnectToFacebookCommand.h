#pragma once
// Connects to the social network when the internet is there, else reports the connection as
// missing. A set flag means the player asked, so the network may show its own dialogs; a clear
// one connects silently.

#include "robotlegs/Command.h"

class IDerarService;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class ConnectToFacebookCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    ConnectToFacebookCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    bool flag;
};
} // namespace GenericSwitcher
