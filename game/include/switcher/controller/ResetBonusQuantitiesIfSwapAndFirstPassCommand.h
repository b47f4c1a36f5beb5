#pragma once
// Bonus counters last one move: the first pass of every swap outside hero mode clears the
// counters of the crops still on the board, after the matched crops have left it.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IBoardModel;
}

class IHeroModeModel;
class IPassModel;

class ResetBonusQuantitiesIfSwapAndFirstPassCommand : public Robotlegs::Command
{
public:
    explicit ResetBonusQuantitiesIfSwapAndFirstPassCommand(Robotlegs::ServiceLocator& locator);

    // Announces the cleared crops.
    void Execute() override;

private:
    IPassModel* passModel;
    IHeroModeModel* heroModeModel;
    GenericSwitcher::IBoardModel* board;
};
