/*
 * Instant booster that works on the player's moves and needs no tile.
 */
#pragma once
// Five more moves, at once.

#include "genericswitcher/effect/IInstantBoosterEffect.h"

namespace GenericSwitcher
{
class PlayerMovesModel;
}

namespace Robotlegs
{
class ServiceLocator;
}

class AddMovesBoosterEffect : public GenericSwitcher::IInstantBoosterEffect
{
public:
    static const int MOVES_ADDED = 5;

    explicit AddMovesBoosterEffect(Robotlegs::ServiceLocator& locator);

    void Apply(unsigned int boosterId) override;

private:
    // Not owned: no destructor here releases it, so the model must outlive the effect.
    GenericSwitcher::PlayerMovesModel* playerMovesModel;
};
