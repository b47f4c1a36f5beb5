#pragma once
// The level's growth rate: the share of all item-target amounts collected so far, in percent.
// The level's score targets are thresholds on it and give the stars.

#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class IItemTargetProgressModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class GrowthRateModel : public Robotlegs::Actor
{
public:
    // Takes the level and the item-target progress from the locator; the rate starts at 0.
    explicit GrowthRateModel(Robotlegs::ServiceLocator& locator);
    ~GrowthRateModel() override;

    virtual unsigned int GetGrowthRate() const { return growthRate; }

    // Recomputes the rate and announces it. A level whose targets add up to nothing counts as
    // fully grown (it has nothing left to collect).
    void UpdateGrowthRate();
    // Highest threshold reached, counting from 1; 0 below the first.
    unsigned int GetNumberOfStars() const;
    int CalculateTotalItemTargetAmount() const;
    int CalculateTotalItemTargetProgressAmount() const;
    // 0 for a level whose targets add up to nothing.
    int GetGrowthRatePerProgressAmount() const;

    // The rate for these sums. The float steps are kept as they are: a total of 97 exactly
    // reached gives 99, and the boss rules depend on that.
    static unsigned int CalculateGrowthRate(int total, int progress);
    static unsigned int CalculateNumberOfStars(unsigned int growthRate, const CVector<unsigned int>& thresholds);
    // How much of a boss is beaten, in per cent, for the targets' amounts and the progress shown
    // on them: each target counts up to its amount, since one past it makes up for none that is
    // short, and 100 comes only when the boss rules' own test (GrellBossGameRules::IsBossBeaten)
    // gives the win. Without targets, the growth rate up to 100.
    static unsigned int CalculateBossBeatenShare(const CVector<unsigned int>& amounts, const CVector<int>& progress,
                                                 unsigned int growthRate);

private:
    GenericSwitcher::ISwitcherLevel* level;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgressModel;
    unsigned int growthRate;
    bool emptyTargetsLogged;
};
