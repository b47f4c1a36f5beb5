#pragma once
// Records a collection the player has just completed.

#include "robotlegs/Command.h"

class RecentProgressionModel;

namespace Flash
{
class Event;
}

class CollectionCompletedEvent;

class UpdateRecentProgressionWithCompletedCollectionCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    UpdateRecentProgressionWithCompletedCollectionCommand(Robotlegs::ServiceLocator& locator,
                                                          const Flash::Event& event);

    void Execute() override;

private:
    RecentProgressionModel* progression;
    const CollectionCompletedEvent& event;
};
