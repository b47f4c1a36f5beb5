#pragma once
// Super growth: in hero mode, with a move left, up to five random crops that may grow grow by
// one after each swap, and after booster moves until hero mode has given that bonus once.

#include "robotlegs/Command.h"
#include "switcher/util/AddBonusQuantityHelper.h"

#include <optional>

namespace GenericSwitcher
{
class IBoardModel;
class IGameRules;
class PlayerMovesModel;
class RandomNumbersModel;
} // namespace GenericSwitcher

class AllPassesDoneEvent;
class IHeroModeModel;

class AddBonusQuantitiesIfInSuperGrowthModeCommand : public Robotlegs::Command
{
public:
    static constexpr int MAX_CROPS_RAISED = 5;

    AddBonusQuantitiesIfInSuperGrowthModeCommand(Robotlegs::ServiceLocator& locator, const AllPassesDoneEvent& event);
    ~AddBonusQuantitiesIfInSuperGrowthModeCommand() override;

    void Execute() override;

private:
    // Picks the crops in the level's random order and announces them, also when none.
    void AddBonusQuantities();

    GenericSwitcher::IBoardModel* board;
    IHeroModeModel* heroModeModel;
    GenericSwitcher::IGameRules* gameRules;
    GenericSwitcher::RandomNumbersModel* randomNumbers;
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
    // In place: the command is made for every move.
    std::optional<AddBonusQuantityHelper> helper;
};
