/*
 * Adds a newly unlocked booster to the recent progression model. The event names it by item type
 * while the model is given the description's own id, so the descriptions are searched to get from
 * one to the other.
 */
#include "shell/controller/UpdateRecentBoosterProgressionCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/RecentProgressionModel.h"
#include "shell/service/DerarServiceBoosterUnlockedEvent.h"

UpdateRecentBoosterProgressionCommand::UpdateRecentBoosterProgressionCommand(Robotlegs::ServiceLocator& locator,
                                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , descriptions(locator.Resolve<BoosterDescriptionsModel>())
    , progression(locator.Resolve<RecentProgressionModel>())
    , event(static_cast<const DerarServiceBoosterUnlockedEvent&>(event))
{
}

void UpdateRecentBoosterProgressionCommand::Execute()
{
    if (descriptions == nullptr || progression == nullptr)
        return;
    for (const auto& entry : descriptions->GetDescriptions().GetEntries())
    {
        if (static_cast<int>(entry.value->GetItemTypeId()) == event.GetBoosterTypeId())
        {
            progression->AddRecentlyUnlockedBoosterId(entry.value->GetId());
            // Stops at the first match, so one event adds at most one id; with no match nothing is
            // added.
            return;
        }
    }
}
