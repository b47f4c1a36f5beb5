/*
 * Sends the top list of each level to the listening top list communicators. Levels come from the
 * levels model and their lists from the Derar service.
 */
#include "shell/controller/NotifyCommunicatorsOfToplistsUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/IToplistCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/IDerarService.h"

NotifyCommunicatorsOfToplistsUpdatedCommand::NotifyCommunicatorsOfToplistsUpdatedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , derar(locator.Resolve<IDerarService>())
    , levels(locator.Resolve<ILevelsModel>())
{
}

void NotifyCommunicatorsOfToplistsUpdatedCommand::Execute()
{
    if (communicators == nullptr || derar == nullptr || levels == nullptr)
        return;
    const CVector<IToplistCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<IToplistCommunicator>();
    // Leaving early avoids asking the service for a list per level when nobody would receive it.
    if (listening.GetSize() == 0)
        return;
    for (const SP<Level>& level : levels->GetLevels())
    {
        const SP<Derar::AppToplistDto> toplist = derar->GetLevelTopList(level->GetId());
        // A level without a list is skipped and receivers hear nothing about it. With three
        // levels, one lacking a list, and two listeners, four updates are sent.
        if (!toplist)
            continue;
        for (IToplistCommunicator* communicator : listening)
            communicator->UpdateToplist(level->GetId(), toplist);
    }
}
