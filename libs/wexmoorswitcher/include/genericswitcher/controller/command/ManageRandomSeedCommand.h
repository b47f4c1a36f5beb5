#pragma once
// Seeds the level's random numbers for the game's preparation and for every new turn: the seed
// of a restored game state again, else the next seed of the level's seed source.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class GameStatesModel;
class ISeedSource;

class ManageRandomSeedCommand : public Robotlegs::Command
{
public:
    explicit ManageRandomSeedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GameStatesModel* gameStates;
    ISeedSource* seedSource;
};
} // namespace GenericSwitcher
