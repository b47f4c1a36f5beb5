#pragma once
// A won collection level gives one of its reward collectibles per star, in list order; the
// collections that this completes are announced, lowest id first.

#include "robotlegs/Command.h"

#include <map>

class CollectionDescriptionsModel;
class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class SwitcherEvent;
}

class AddCollectibleRewardAfterLevelEndCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    AddCollectibleRewardAfterLevelEndCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    // Collection id to whether it is complete, by id.
    std::map<unsigned int, bool> CollectionStates() const;

    IDerarService* derar;
    ILevelsModel* levels;
    CollectionDescriptionsModel* collections;
    const GenericSwitcher::SwitcherEvent& event;
};
