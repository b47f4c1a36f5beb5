/*
 * Fixed score multiplier settings: a start of 1.0, steps of 0.1 and a ceiling of 10.0.
 */
#include "switcher/model/rule/GrellScoreBalancing.h"

float GrellScoreBalancing::GetInitialScoreMultiplierScoreMultiplier() const { return 1.0f; }

float GrellScoreBalancing::GetScoreMultiplierIncreaseStep() const { return 0.1f; }

float GrellScoreBalancing::GetScoreMultiplierMaximum() const { return 10.0f; }
