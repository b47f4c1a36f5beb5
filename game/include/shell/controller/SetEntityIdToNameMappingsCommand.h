#pragma once
// Names each loaded entity by the picture of its first view element, for the screens.

#include "robotlegs/Command.h"

class EntityIdToNameMapping;

namespace GenericSwitcher
{
class EntityDescriptionsModel;
}

class SetEntityIdToNameMappingsCommand : public Robotlegs::Command
{
public:
    explicit SetEntityIdToNameMappingsCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::EntityDescriptionsModel* descriptions;
    EntityIdToNameMapping* mapping;
};
