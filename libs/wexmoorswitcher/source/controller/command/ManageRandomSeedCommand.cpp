#include "controller/command/ManageRandomSeedCommand.h"

#include "event/SetSeedEvent.h"
#include "flash/IEventDispatcher.h"
#include "model/ClockSeedSource.h"
#include "model/GameStatesModel.h"
#include "model/ISeedSource.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ManageRandomSeedCommand::ManageRandomSeedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator), gameStates(locator.Resolve<GameStatesModel>()), seedSource(locator.Resolve<ISeedSource>())
{
}

void ManageRandomSeedCommand::Execute()
{
    if (gameStates != nullptr && gameStates->WasLastStateRecovered())
    {
        gameStates->RecoverSeed();
        return;
    }
    unsigned int seed;
    if (seedSource != nullptr)
        seed = seedSource->NextSeed();
    else
        seed = ClockSeedSource().NextSeed();
    dispatcher->DispatchEvent(SetSeedEvent(SetSeedEvent::SET_SEED, seed));
}
} // namespace GenericSwitcher
