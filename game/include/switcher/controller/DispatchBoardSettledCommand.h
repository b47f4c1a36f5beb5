#pragma once
// The first step at the end of a move: the board has settled.

#include "robotlegs/Command.h"

class DispatchBoardSettledCommand : public Robotlegs::Command
{
public:
    explicit DispatchBoardSettledCommand(Robotlegs::ServiceLocator& locator) : Robotlegs::Command(locator) {}

    void Execute() override;
};
