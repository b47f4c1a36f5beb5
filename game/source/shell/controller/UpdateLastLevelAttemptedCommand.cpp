/*
 * Keeps track of the last level started and resets the count of failed attempts when a different
 * one is started.
 */
#include "shell/controller/UpdateLastLevelAttemptedCommand.h"

#include "robotlegs/ServiceLocator.h"
#include "shell/event/StartLevelEvent.h"
#include "shell/model/AttemptsModel.h"

UpdateLastLevelAttemptedCommand::UpdateLastLevelAttemptedCommand(Robotlegs::ServiceLocator& locator,
                                                                 const Flash::Event& event)
    : Robotlegs::Command(locator)
    , attempts(locator.Resolve<AttemptsModel>())
    , levelId(static_cast<const StartLevelEvent&>(event).GetLevelId())
{
}

void UpdateLastLevelAttemptedCommand::Execute()
{
    // Starting the same level again leaves the model alone, so its failure count survives a retry.
    if (attempts == nullptr || attempts->GetLastAttemptedLevelId() == levelId)
        return;
    attempts->SetLastAttemptedLevelId(levelId);
    attempts->SetNumberOfFailedAttempts(0);
}
