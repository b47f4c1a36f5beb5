/*
 * Records the level of a LevelSelectedEvent as the last one played. The constructor reads the id
 * from the event, and Execute only hands it to the levels model.
 */
#include "shell/controller/SetLastPlayedLevelCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/LevelSelectedEvent.h"
#include "shell/model/ILevelsModel.h"

SetLastPlayedLevelCommand::SetLastPlayedLevelCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , levels(locator.Resolve<ILevelsModel>())
    , levelId(static_cast<const LevelSelectedEvent&>(event).levelId)
{
}

void SetLastPlayedLevelCommand::Execute()
{
    if (levels != nullptr)
        levels->SetLastPlayedLevelId(levelId);
}
