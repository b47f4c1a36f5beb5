#include "controller/command/UseBoostersThatShouldBeUsedInstantlyCommand.h"

#include "event/UseBoosterEvent.h"
#include "flash/IEventDispatcher.h"
#include "model/SwitcherStartupParameters.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
UseBoostersThatShouldBeUsedInstantlyCommand::UseBoostersThatShouldBeUsedInstantlyCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), startupParameters(locator.Resolve<SwitcherStartupParameters>())
{
}

void UseBoostersThatShouldBeUsedInstantlyCommand::Execute()
{
    if (startupParameters == nullptr || dispatcher == nullptr)
        return;
    // A copy: a use may end the level and with it the parameters' list.
    const CVector<unsigned int> boosterIds = startupParameters->GetBoostersToUseInstantly();
    for (unsigned int boosterId : boosterIds)
        dispatcher->DispatchEvent(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, boosterId));
}
} // namespace GenericSwitcher
