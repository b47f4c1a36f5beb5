/*
 * Sends a retry request with the id of the current level through the communication object instead
 * of the command's own dispatcher; without a level or a communication object nothing is sent.
 */
#include "switcher/controller/RetryLevelCommand.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/event/RetryLevelEvent.h"

RetryLevelCommand::RetryLevelCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , communication(locator.Resolve<GrellSwitcherCommunication>())
{
}

void RetryLevelCommand::Execute()
{
    if (level != nullptr && communication != nullptr)
        communication->DispatchEvent(RetryLevelEvent(RetryLevelEvent::RETRY_LEVEL, level->GetId()));
}
