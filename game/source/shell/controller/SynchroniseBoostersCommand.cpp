/*
 * Rebuilds the boosters model from two backend lists, first the plain boosters and then the
 * appointment items. Each entry is matched by item type to a booster description, and one without
 * a description is left out. The objects are created anew on each run, so an in-use mark set on an
 * old booster does not carry over.
 */
#include "shell/controller/SynchroniseBoostersCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/model/AppointmentBooster.h"
#include "shell/model/Booster.h"
#include "shell/model/BoosterDescription.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Clock.h"
#include "shell/service/IDerarService.h"

SynchroniseBoostersCommand::SynchroniseBoostersCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , derar(locator.Resolve<IDerarService>())
    , boosters(locator.Resolve<BoostersModel>())
    , descriptions(locator.Resolve<BoosterDescriptionsModel>())
    , clock(locator.Resolve<Clock>())
{
}

void SynchroniseBoostersCommand::Execute()
{
    if (derar == nullptr || boosters == nullptr || descriptions == nullptr || clock == nullptr)
        return;
    // A reference to the model's own list, so clearing and filling it changes the model directly.
    CVector<SP<Booster>>& list = boosters->GetBoosters();
    list.Clear();
    for (const Derar::AppBoosterDto& dto : derar->GetBoosters())
    {
        const SP<BoosterDescription> description = descriptions->GetDescriptionByItemTypeId(dto.GetTypeId());
        // Availability arrives as a number and only 1 is passed on as true; 0 or 2 would give
        // false.
        if (description)
            list.PushBack(SP<Booster>(new Booster(description, dto.GetAmount(), dto.GetAvailability() == 1)));
    }
    for (const AppAppointmentItemDto& item : derar->GetAppointmentItems())
    {
        const SP<BoosterDescription> description = descriptions->GetDescriptionByItemTypeId(item.GetItemId());
        if (!description)
            continue;
        // The update time is not part of the item, so it is asked for separately by item type.
        const long long lastUpdate = static_cast<long long>(
            derar->GetLastAppointmentUpdateTime(static_cast<Vedozorari::ItemType>(item.GetItemId())));
        list.PushBack(SP<Booster>(new AppointmentBooster(description, item.GetAmount(), *clock, lastUpdate,
                                                         item.GetTotal(), item.GetRemain(), item.GetAvail() == 1)));
    }
}
