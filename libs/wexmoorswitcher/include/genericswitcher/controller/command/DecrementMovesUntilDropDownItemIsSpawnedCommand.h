#pragma once
// Counts the swaps of a drop-down level towards the next collectible that the spawners let in;
// refused swaps and boosters do not count.

#include "genericswitcher/event/PlayerMoveEvent.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardGenerator;

class DecrementMovesUntilDropDownItemIsSpawnedCommand : public Robotlegs::Command
{
public:
    DecrementMovesUntilDropDownItemIsSpawnedCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    IBoardGenerator* generator;
    PlayerMoveEvent::EType moveType;
};
} // namespace GenericSwitcher
