#pragma once
// Tells the shell how the level ended: exactly one of LEVEL_COMPLETED and LEVEL_FAILED, with
// the level's value and stars, once per level. A recorded failure outweighs what the rules say,
// except a failed shuffle after the level's requirements were met.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

class GrellSwitcherCommunication;
class GrowthRateModel;
class LevelFlowModel;

namespace GenericSwitcher
{
class GameResultEnum;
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

    // The level's one result: FINISHED_SUCCESS when it is won, else the first failure that
    // stands, else the first of the rules' results (empty when there is none). A failed shuffle
    // only ends the moves: a level that has met its requirements by then is won.
    static SP<GenericSwitcher::GameResultEnum>
    GetLevelResult(const GenericSwitcher::IGameRules& rules,
                   const CVector<SP<GenericSwitcher::GameResultEnum>>& failures);

private:
    GenericSwitcher::IGameRules* gameRules;
    GenericSwitcher::IGameFailureResults* failureResults;
    GrowthRateModel* growthRateModel;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
    GrellSwitcherCommunication* communication;
    LevelFlowModel* levelFlow;
};
