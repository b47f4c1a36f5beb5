#pragma once
// Names the boosters by id for the screens; id 0 is the locked slot.

#include "robotlegs/Command.h"

class BoosterDescriptionsModel;
class BoosterIdToNameMapping;

class SetBoosterIdToNameMappingsCommand : public Robotlegs::Command
{
public:
    explicit SetBoosterIdToNameMappingsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    BoosterDescriptionsModel* descriptions;
    BoosterIdToNameMapping* mapping;
};
