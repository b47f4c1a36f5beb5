/*
 * Reports a used booster to the Derar service. The booster id from the event is looked up in the
 * boosters model, whose description gives the item type the service expects, and the last played
 * level goes along as the placement.
 */
#include "shell/controller/NotifyDerarBoosterUsedCommand.h"

#include "genericswitcher/event/BoosterUsedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/model/ProductPlacement.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/service/IDerarService.h"

NotifyDerarBoosterUsedCommand::NotifyDerarBoosterUsedCommand(Robotlegs::ServiceLocator& locator,
                                                             const Flash::Event& event)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , boosters(locator.Resolve<BoostersModel>())
    , levels(locator.Resolve<ILevelsModel>())
    , boosterId(static_cast<const GenericSwitcher::BoosterUsedEvent&>(event).boosterId)
{
}

void NotifyDerarBoosterUsedCommand::Execute()
{
    if (derar == nullptr || boosters == nullptr)
        return;
    const SP<Booster> booster = boosters->GetBooster(boosterId);
    // Without a description there is no item type to report, so the use is dropped.
    if (!booster || !booster->GetDescription())
        return;
    const Vedozorari::ItemType type = static_cast<Vedozorari::ItemType>(booster->GetDescription()->GetItemTypeId());
    // The levels model is optional here; without it, level 0 is reported.
    const int levelId = levels != nullptr ? static_cast<int>(levels->GetLastPlayedLevelId()) : 0;
    const ProductPlacement placement(ProductPlacement::INGAME, levelId);
    // The choice depends on the object's run-time type, so classes derived from AppointmentBooster
    // also take the first branch.
    if (dynamic_cast<const AppointmentBooster*>(booster.Get()) != nullptr)
        derar->UseAppointmentItem(type, placement.GetText().Get());
    else
        derar->UseBooster(type, placement.GetText().Get());
}
