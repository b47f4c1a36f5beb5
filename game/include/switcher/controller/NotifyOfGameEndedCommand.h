#pragma once
// Tells the shell how the level ended: exactly one of LEVEL_COMPLETED and LEVEL_FAILED, with
// the level's value and stars, once per level. A recorded failure outweighs what the rules say.

#include "robotlegs/Command.h"

class GrellSwitcherCommunication;
class GrowthRateModel;
class LevelFlowModel;

namespace GenericSwitcher
{
class IGameFailureResults;
class IGameRules;
class ISwitcherLevel;
class PlayerMovesModel;
} // namespace GenericSwitcher

class NotifyOfGameEndedCommand : public Robotlegs::Command
{
public:
    // A boss level's value grows by this much per move left.
    static const unsigned int BOSS_VALUE_PER_MOVE_LEFT = 5;

    explicit NotifyOfGameEndedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::IGameRules* gameRules;
    GenericSwitcher::IGameFailureResults* failureResults;
    GrowthRateModel* growthRateModel;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
    GrellSwitcherCommunication* communication;
    LevelFlowModel* levelFlow;
};
