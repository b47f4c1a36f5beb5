/*
 * Settles the random seed of a game: a recovered state gets its own seed back, and otherwise a new
 * seed is drawn and sent out in an event.
 */
#include "genericswitcher/controller/command/ManageRandomSeedCommand.h"

#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/model/ClockSeedSource.h"
#include "genericswitcher/model/GameStatesModel.h"
#include "genericswitcher/model/ISeedSource.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
ManageRandomSeedCommand::ManageRandomSeedCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , gameStates(locator.Resolve<GameStatesModel>())
    , seedSource(locator.Resolve<ISeedSource>())
{
}

void ManageRandomSeedCommand::Execute()
{
    if (gameStates != nullptr && gameStates->WasLastStateRecovered())
    {
        gameStates->RecoverSeed();
        // Returning here keeps a SET_SEED event with a fresh seed from following the recovered
        // one.
        return;
    }
    unsigned int seed;
    // Without a registered seed source, a temporary clock source supplies the seed.
    if (seedSource != nullptr)
        seed = seedSource->NextSeed();
    else
        seed = ClockSeedSource().NextSeed();
    dispatcher->DispatchEvent(SetSeedEvent(SetSeedEvent::SET_SEED, seed));
}
} // namespace GenericSwitcher
