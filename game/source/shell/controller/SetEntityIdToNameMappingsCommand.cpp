/*
 * Adds the entity descriptions to the entity id-to-name mapping in a single call. Both models must
 * be present, since the descriptions are dereferenced to be passed on.
 */
#include "shell/controller/SetEntityIdToNameMappingsCommand.h"

#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"

SetEntityIdToNameMappingsCommand::SetEntityIdToNameMappingsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , descriptions(locator.Resolve<GenericSwitcher::EntityDescriptionsModel>())
    , mapping(locator.Resolve<EntityIdToNameMapping>())
{
}

void SetEntityIdToNameMappingsCommand::Execute()
{
    if (descriptions != nullptr && mapping != nullptr)
        mapping->AddEntityDescriptions(*descriptions);
}
