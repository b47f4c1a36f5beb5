/*
 * Tells the listening tutorial communicators that a tutorial has become active. It passes no data
 * about which tutorial it is.
 */
#include "shell/controller/NotifyCommunicatorsOfTutorialActivatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/model/CommunicatorsModel.h"

NotifyCommunicatorsOfTutorialActivatedCommand::NotifyCommunicatorsOfTutorialActivatedCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

void NotifyCommunicatorsOfTutorialActivatedCommand::Execute()
{
    // Without the communicators model no receiver can be found, so the activation goes
    // unannounced.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ITutorialCommunicator*> listening =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ITutorialCommunicator>();
    for (int i = 0; i < listening.GetSize(); ++i)
        listening[i]->TutorialActivated();
}
