/*
 * Marks the booster named by a BoosterUsedEvent as in use in the boosters model.
 */
#include "shell/controller/SetBoosterInUseCommand.h"

#include "genericswitcher/event/BoosterUsedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Booster.h"
#include "shell/model/BoostersModel.h"

SetBoosterInUseCommand::SetBoosterInUseCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , boosters(locator.Resolve<BoostersModel>())
    , boosterId(static_cast<const GenericSwitcher::BoosterUsedEvent&>(event).boosterId)
{
}

void SetBoosterInUseCommand::Execute()
{
    if (boosters == nullptr)
        return;
    // An id with no booster behind it gives a null pointer, and the event then changes nothing.
    if (const SP<Booster> booster = boosters->GetBooster(boosterId))
        booster->SetInUse(true);
}
