#pragma once
// Puts the score multiplier back to the game's initial value once a move has ended.

#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class IScoreBalancing;
class ScoreModel;

class ResetScoreMultiplierCommand : public Robotlegs::Command
{
public:
    explicit ResetScoreMultiplierCommand(Robotlegs::ServiceLocator& locator);

    void Execute() override;

private:
    ScoreModel* score;
    IScoreBalancing* scoreBalancing;
};
} // namespace GenericSwitcher
