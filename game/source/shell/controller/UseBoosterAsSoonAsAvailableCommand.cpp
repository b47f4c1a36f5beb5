/*
 * Uses a booster that was asked for earlier, once at least one of it is there. The request is an
 * id kept in the boosters model, where 0 means no request.
 */
#include "shell/controller/UseBoosterAsSoonAsAvailableCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IBoosterCommunicator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/CommunicatorsModel.h"

UseBoosterAsSoonAsAvailableCommand::UseBoosterAsSoonAsAvailableCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , boosters(locator.Resolve<BoostersModel>())
    , communicators(locator.Resolve<CommunicatorsModel>())
{
}

void UseBoosterAsSoonAsAvailableCommand::Execute()
{
    if (boosters == nullptr)
        return;
    const unsigned int id = boosters->GetBoosterIdToUseAsSoonAsAvailable();
    // A request for a booster that is still missing stays in the model, so a later run can fulfil
    // it.
    if (id == 0 || !boosters->HasAtLeastOneBoosterWithId(id))
        return;
    // Cleared before any communicator is called, so the request is spent even if none is
    // listening.
    boosters->SetBoosterIdToUseAsSoonAsAvailable(0);
    if (communicators == nullptr)
        return;
    const CVector<IBoosterCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IBoosterCommunicator>();
    for (IBoosterCommunicator* communicator : listening)
        communicator->UseBooster(id);
}
