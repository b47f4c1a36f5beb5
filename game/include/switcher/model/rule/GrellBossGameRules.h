#pragma once
// The rules of boss levels: the level is won, and over, once the growth rate reaches 100 with
// every item target reached. The match bonus can carry one target's counter far past its amount;
// the boss is beaten only when the player's counters all read full.

#include "switcher/model/rule/GrellGameRules.h"

namespace GenericSwitcher
{
class IItemTargetProgressModel;
}

class GrowthRateModel;

class GrellBossGameRules : public GrellGameRules
{
public:
    // Takes the item-target progress and the growth rate from the locator.
    explicit GrellBossGameRules(Robotlegs::ServiceLocator& locator);

    bool HasMetAllRequirementsForLevel() const override;
    // Moves are left and the boss is not yet beaten.
    bool IsMoveAvailable() const override;
    CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override;

    // The one test of a beaten boss, for the rules and for the boss's meter: every target
    // reached and the growth rate past 99.
    static bool IsBossBeaten(bool everyTargetReached, unsigned int growthRate);

private:
    unsigned int GetGrowthRate() const;

    GenericSwitcher::IItemTargetProgressModel* itemTargetProgressModel;
    GrowthRateModel* growthRateModel;
};
