#pragma once
// From level 4 on, a valid swap or booster move that leaves every requirement met with moves
// still available starts hero mode for the rest of the level.

#include "robotlegs/Command.h"

class IHeroModeModel;

namespace GenericSwitcher
{
class IGameRules;
class ISwitcherLevel;
class PlayerMovesModel;
} // namespace GenericSwitcher

class StartHeroModeIfAllTargetsHitCommand : public Robotlegs::Command
{
public:
    // Levels up to this id never enter hero mode.
    static const unsigned int LAST_LEVEL_WITHOUT_HERO_MODE = 3;

    explicit StartHeroModeIfAllTargetsHitCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
    GenericSwitcher::IGameRules* gameRules;
    IHeroModeModel* heroModeModel;
};
