#pragma once
// Redeems a collection's reward on the map; a collection without a description redeems nothing.

#include "robotlegs/Command.h"

class CollectionDescriptionsModel;
class IDerarService;
class ILevelsModel;

namespace Flash
{
class Event;
}

class RedeemCollectionRewardCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    RedeemCollectionRewardCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IDerarService* derar;
    CollectionDescriptionsModel* collections;
    ILevelsModel* levels;
    unsigned int collectionId;
};
