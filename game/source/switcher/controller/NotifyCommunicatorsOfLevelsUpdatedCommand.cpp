/*
 * Passes the current levels to the listening communicators that implement ILevelCommunicator, one
 * after another. If either model is missing, nobody is notified.
 */
#include "switcher/controller/NotifyCommunicatorsOfLevelsUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ILevelCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"

NotifyCommunicatorsOfLevelsUpdatedCommand::NotifyCommunicatorsOfLevelsUpdatedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , levelsModel(locator.Resolve<ILevelsModel>())
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

void NotifyCommunicatorsOfLevelsUpdatedCommand::Execute()
{
    if (levelsModel == nullptr || communicatorsModel == nullptr)
        return;
    const CVector<SP<Level>>& levels = levelsModel->GetLevels();
    // The list is held by value, so this walk keeps its length even if listeners come or go during
    // UpdateLevels. The communicators themselves are plain pointers and are not owned here.
    const CVector<ILevelCommunicator*> communicators =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ILevelCommunicator>();
    for (int i = 0; i < communicators.GetSize(); ++i)
        communicators[i]->UpdateLevels(levels);
}
