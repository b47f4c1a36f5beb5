#pragma once
// The game's score multiplier: starts at 1 each move, grows by a tenth per match, at most 10.

#include "genericswitcher/model/IScoreBalancing.h"

class GrellScoreBalancing : public GenericSwitcher::IScoreBalancing
{
public:
    float GetInitialScoreMultiplierScoreMultiplier() const override;
    float GetScoreMultiplierIncreaseStep() const override;
    float GetScoreMultiplierMaximum() const override;
};
