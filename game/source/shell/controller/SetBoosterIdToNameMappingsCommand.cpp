/*
 * Fills the booster id-to-name mapping from the booster descriptions, with id 0 reserved for the
 * name "locked".
 */
#include "shell/controller/SetBoosterIdToNameMappingsCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoosterIdToNameMapping.h"

SetBoosterIdToNameMappingsCommand::SetBoosterIdToNameMappingsCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , descriptions(locator.Resolve<BoosterDescriptionsModel>())
    , mapping(locator.Resolve<BoosterIdToNameMapping>())
{
}

void SetBoosterIdToNameMappingsCommand::Execute()
{
    if (mapping == nullptr)
        return;
    mapping->SetName(0, "locked");
    // Checked only after id 0 has its name, so "locked" is mapped even when there are no
    // descriptions to copy.
    if (descriptions == nullptr)
        return;
    for (const auto& entry : descriptions->GetDescriptions().GetEntries())
        mapping->Add(entry.value->GetId(), entry.value->GetName());
}
