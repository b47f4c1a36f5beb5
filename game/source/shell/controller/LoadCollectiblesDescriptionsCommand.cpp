/*
 * Fills the collectibles model with one description per id, from FIRST_COLLECTIBLE up to and
 * including LAST_COLLECTIBLE.
 */
#include "shell/controller/LoadCollectiblesDescriptionsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/CollectibleDescription.h"
#include "shell/model/CollectiblesDescriptionModel.h"

LoadCollectiblesDescriptionsCommand::LoadCollectiblesDescriptionsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), collectibles(locator.Resolve<CollectiblesDescriptionModel>())
{
}

void LoadCollectiblesDescriptionsCommand::Execute()
{
    if (collectibles == nullptr)
        return;
    // Entries are appended without clearing the list, so a second run would add the same ids
    // again.
    for (unsigned int id = FIRST_COLLECTIBLE; id <= LAST_COLLECTIBLE; ++id)
        collectibles->GetDescriptions().PushBack(SP<CollectibleDescription>(new CollectibleDescription(id)));
}
