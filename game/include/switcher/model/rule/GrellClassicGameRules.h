#pragma once
// The rules of every level that is not a boss level: won when every item target is reached and
// the growth rate earns at least one star.

#include "switcher/model/rule/GrellGameRules.h"

namespace GenericSwitcher
{
class IItemTargetProgressModel;
}

class GrowthRateModel;

class GrellClassicGameRules : public GrellGameRules
{
public:
    // Takes the item-target progress and the growth rate from the locator.
    explicit GrellClassicGameRules(Robotlegs::ServiceLocator& locator);

    bool HasMetAllRequirementsForLevel() const override;
    // Missed targets, then too few stars; success only when neither applies.
    CVector<SP<GenericSwitcher::GameResultEnum>> GetGameResults() const override;

private:
    bool HaveAllItemTargetsBeenHit() const;
    unsigned int GetNumberOfStars() const;

    GenericSwitcher::IItemTargetProgressModel* itemTargetProgressModel;
    GrowthRateModel* growthRateModel;
};
