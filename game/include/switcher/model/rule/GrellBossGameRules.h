#pragma once
// The rules of boss levels: the level is won, and over, once the growth rate reaches 100.

#include "switcher/model/rule/GrellGameRules.h"

class GrowthRateModel;

class GrellBossGameRules : public GrellGameRules
{
public:
    // Takes the growth rate from the locator.
    explicit GrellBossGameRules(Robotlegs::ServiceLocator& locator);

    bool HasMetAllRequirementsForLevel() const override;
    bool IsMoveAvailable() const override;
    CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override;

private:
    unsigned int GetGrowthRate() const;

    GrowthRateModel* growthRateModel;
};
