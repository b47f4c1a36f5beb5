#pragma once
// Starts the module that has just become current: its music, unless it keeps the music that
// plays, and then its context.

#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

class StartupModuleCommand : public Robotlegs::Command
{
public:
    // The event is a SetModuleEvent.
    StartupModuleCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    const Flash::Event& event;
};
