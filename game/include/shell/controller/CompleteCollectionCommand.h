#pragma once
// Tells the game services that a collection became complete.

#include "robotlegs/Command.h"

class IDerarService;

namespace Flash
{
class Event;
}

class CompleteCollectionCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    CompleteCollectionCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    unsigned int collectionId;
};
