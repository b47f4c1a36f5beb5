#pragma once
// Tells the game services that a round of the level began.

#include "robotlegs/Command.h"

class IDerarService;

namespace Flash
{
class Event;
}

class NotifyDerarGameStartedCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    NotifyDerarGameStartedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    unsigned int levelId;
};
