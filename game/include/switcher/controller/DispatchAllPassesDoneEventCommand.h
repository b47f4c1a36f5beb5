#pragma once
// The steals of a move are done, and with them all its passes.

#include "robotlegs/Command.h"

class DispatchAllPassesDoneEventCommand : public Robotlegs::Command
{
public:
    explicit DispatchAllPassesDoneEventCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;
};
