#pragma once
// Each list of collectibles the backend sends is checked against the collection levels won: a
// reward their stars earned that is neither owned nor on its way (a run ended between keeping a
// level's result and its rewards) is added now, and the collections it completes are announced.

#include "robotlegs/Command.h"

class CollectionDescriptionsModel;
class IDerarService;
class ILevelsModel;

class RestoreCollectionRewardsCommand : public Robotlegs::Command
{
public:
    explicit RestoreCollectionRewardsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    IDerarService* derar;
    ILevelsModel* levels;
    CollectionDescriptionsModel* collections;
};
