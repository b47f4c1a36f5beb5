#pragma once
// Tells the shell how the level ended: exactly one of LEVEL_COMPLETED and LEVEL_FAILED, with
// the level's value and stars, once per level. A recorded failure outweighs what the rules say,
// except a failed shuffle or a quit after the level's requirements were met.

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

    // What a level is worth at its end.
    struct SLevelValue
    {
        unsigned int score = 0;
        unsigned int stars = 0;
    };

    explicit NotifyOfGameEndedCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

    // The level's one result: FINISHED_SUCCESS when it is won, else the first failure that
    // stands, else the first of the rules' results (empty when there is none). A failed shuffle
    // and a quit only end the moves: a level that has met its requirements by then is won.
    static SP<GenericSwitcher::GameResultEnum>
    GetLevelResult(const GenericSwitcher::IGameRules& rules,
                   const CVector<SP<GenericSwitcher::GameResultEnum>>& failures);

    // The level's one value, which the shell reports, pays and keeps and the end dialog shows:
    // the growth rate, a boss level's grown by BOSS_VALUE_PER_MOVE_LEFT for each move left, and
    // the stars the level's score targets give that score.
    static SLevelValue GetLevelValue(const GenericSwitcher::IGameRules& rules, const GrowthRateModel& growthRate,
                                     const GenericSwitcher::PlayerMovesModel* moves,
                                     const GenericSwitcher::ISwitcherLevel& level);

private:
    GenericSwitcher::IGameRules* gameRules;
    GenericSwitcher::IGameFailureResults* failureResults;
    GrowthRateModel* growthRateModel;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
    GrellSwitcherCommunication* communication;
    LevelFlowModel* levelFlow;
};
