#pragma once
// Asks the game services for the event's level toplist, fresh when the event says so.

#include "robotlegs/Command.h"

class IDerarService;

namespace Flash
{
class Event;
}

class UpdateToplistEvent;

class UpdateToplistCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateToplistCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    const UpdateToplistEvent& event;
};
