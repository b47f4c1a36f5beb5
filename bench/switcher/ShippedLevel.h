#pragma once
// A level of the bundle as the game reads it, with the game's score thresholds (50, 75, 100).

#include "switcher/model/GrellSwitcherLevelDTO.h"

// res/levels/levelN.json, found through the bundle directory; null (logged) when it cannot be
// read.
SP<GrellSwitcherLevelDTO> ReadShippedLevel(unsigned int levelId);
