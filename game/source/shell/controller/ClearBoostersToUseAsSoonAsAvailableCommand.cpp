/*
 * Sets the booster id to use as soon as available back to 0 in the boosters model, or does nothing
 * without that model.
 */
#include "shell/controller/ClearBoostersToUseAsSoonAsAvailableCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoostersModel.h"

ClearBoostersToUseAsSoonAsAvailableCommand::ClearBoostersToUseAsSoonAsAvailableCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), boosters(locator.Resolve<BoostersModel>())
{
}

void ClearBoostersToUseAsSoonAsAvailableCommand::Execute()
{
    if (boosters != nullptr)
        boosters->SetBoosterIdToUseAsSoonAsAvailable(0);
}
