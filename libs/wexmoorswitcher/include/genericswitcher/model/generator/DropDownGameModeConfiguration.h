#pragma once
// The settings of a drop-down level: how many collectibles may stand on the board at once,
// and after how many moves one must come whatever stands there.

#include "genericswitcher/model/ISwitcherGameModeConfiguration.h"

namespace GenericSwitcher
{
class DropDownGameModeConfiguration : public ISwitcherGameModeConfiguration
{
public:
    DropDownGameModeConfiguration(unsigned int collectibleLimit, unsigned int movesBetweenCollectibles)
        : collectibleLimit(collectibleLimit), movesBetweenCollectibles(movesBetweenCollectibles)
    {
    }

    unsigned int GetCollectibleLimit() const { return collectibleLimit; }
    unsigned int GetMovesBetweenCollectibles() const { return movesBetweenCollectibles; }

private:
    unsigned int collectibleLimit;
    unsigned int movesBetweenCollectibles;
};
} // namespace GenericSwitcher
