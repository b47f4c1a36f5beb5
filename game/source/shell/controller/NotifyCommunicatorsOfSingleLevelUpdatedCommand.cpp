/*
 * Sends one updated level to the listening level communicators. The event supplies only the level
 * id; LevelSynchronisation looks up the matching level through the levels model, and that object
 * is passed on.
 */
#include "shell/controller/NotifyCommunicatorsOfSingleLevelUpdatedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/ILevelCommunicator.h"
#include "shell/controller/LevelSynchronisation.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/ILevelsModel.h"
#include "shell/model/Level.h"
#include "shell/service/DerarServiceLevelUpdatedEvent.h"

// The event must be a DerarServiceLevelUpdatedEvent, since the cast is not verified at run time.
NotifyCommunicatorsOfSingleLevelUpdatedCommand::NotifyCommunicatorsOfSingleLevelUpdatedCommand(
    Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , communicators(locator.Resolve<CommunicatorsModel>())
    , levels(locator.Resolve<ILevelsModel>())
    , event(static_cast<const DerarServiceLevelUpdatedEvent&>(event))
{
}

void NotifyCommunicatorsOfSingleLevelUpdatedCommand::Execute()
{
    if (communicators == nullptr || levels == nullptr)
        return;
    const SP<Level> level = LevelSynchronisation::FindUpdatedLevel(*levels, event.GetLevelId());
    // An id without a matching level ends the command here, which also keeps the dereference in
    // the loop valid.
    if (!level)
        return;
    const CVector<ILevelCommunicator*> listening =
        communicators->GetListeningCommunicatorsImplementingInterface<ILevelCommunicator>();
    for (ILevelCommunicator* communicator : listening)
        communicator->UpdateLevel(*level);
}
