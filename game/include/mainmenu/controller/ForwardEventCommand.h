#pragma once
// Hands one of the menu's events to the shell unchanged: the very object goes out on the
// communication's own dispatcher, where the shell's communicator listens.

#include "robotlegs/Command.h"

class MainMenuCommunication;

namespace Flash
{
class Event;
}

class ForwardEventCommand : public Robotlegs::Command
{
public:
    // The event is valid only during Execute's caller.
    ForwardEventCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    MainMenuCommunication* communication;
    const Flash::Event& event;
};
