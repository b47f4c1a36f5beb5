#pragma once
// In a boss level with a match bonus, each match of a target kind adds the bonus to that target
// besides what its pieces count: one bonus per match, whatever its size. Each bonus given is
// announced (MatchBonusAddedEvent), so the level screen shows what the rules counted.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

class GrellBossSwitcherGameModeConfigurationDTO;

namespace GenericSwitcher
{
class IItemTargetProgressModel;
class ISwitcherLevel;
class Match;
class MatchedEvent;
} // namespace GenericSwitcher

class AddItemTargetProgressBonusForMatchIfBossCommand : public Robotlegs::Command
{
public:
    AddItemTargetProgressBonusForMatchIfBossCommand(Robotlegs::ServiceLocator& locator,
                                                    const GenericSwitcher::MatchedEvent& event);

    void Execute() override;

private:
    void IncreaseTargetProcessForEachMatch(const GrellBossSwitcherGameModeConfigurationDTO& configuration);

    const CVector<SP<GenericSwitcher::Match>>& matches;
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgressModel;
};
