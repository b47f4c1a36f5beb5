#pragma once
// Fills the collectible table: the 33 item types from 6500 on, in ascending order.

#include "robotlegs/Command.h"

class CollectiblesDescriptionModel;

class LoadCollectiblesDescriptionsCommand : public Robotlegs::Command
{
public:
    static constexpr unsigned int FIRST_COLLECTIBLE = 6500;
    static constexpr unsigned int LAST_COLLECTIBLE = 6532;

    explicit LoadCollectiblesDescriptionsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    CollectiblesDescriptionModel* collectibles;
};
