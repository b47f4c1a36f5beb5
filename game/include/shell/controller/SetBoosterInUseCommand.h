#pragma once
// Marks the booster the board just used as in use; an unknown booster marks nothing.

#include "robotlegs/Command.h"

class BoostersModel;

namespace Flash
{
class Event;
}

class SetBoosterInUseCommand : public Robotlegs::Command
{
public:
    // The event is valid only while the command runs.
    SetBoosterInUseCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

private:
    BoostersModel* boosters;
    unsigned int boosterId;
};
