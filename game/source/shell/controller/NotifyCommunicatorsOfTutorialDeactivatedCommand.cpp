/*
 * Tells the listening tutorial communicators that a tutorial has ended, unless the tutorial model
 * reports that its lesson is still running.
 */
#include "shell/controller/NotifyCommunicatorsOfTutorialDeactivatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/TutorialEvent.h"
#include "shell/ITutorialCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialModel.h"

NotifyCommunicatorsOfTutorialDeactivatedCommand::NotifyCommunicatorsOfTutorialDeactivatedCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
    , tutorialModel(locator.Resolve<TutorialModel>())
    , ended(nullptr)
{
    // The checked cast accepts other event types too; for those the ended tutorial stays null.
    if (const TutorialEvent* tutorialEvent = dynamic_cast<const TutorialEvent*>(&event))
        ended = tutorialEvent->tutorial;
}

void NotifyCommunicatorsOfTutorialDeactivatedCommand::Execute()
{
    if (communicatorsModel == nullptr)
        return;
    // The model can only hold the notification back. When it is unresolved, the communicators are
    // notified without this check.
    if (tutorialModel != nullptr && tutorialModel->IsLessonRunning(ended))
        return;
    const CVector<ITutorialCommunicator*> listening =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ITutorialCommunicator>();
    for (int i = 0; i < listening.GetSize(); ++i)
        listening[i]->TutorialDeactivated();
}
