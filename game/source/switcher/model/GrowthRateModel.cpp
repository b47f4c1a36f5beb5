/*
 * Turns item-target progress into a whole percentage, and that percentage into a number of stars.
 * UpdateGrowthRate sums amounts and progress, stores the rate and dispatches it; GetNumberOfStars
 * works from the stored rate, so it is as fresh as the last update. CalculateBossBeatenShare works
 * from its arguments alone.
 */
#include "switcher/model/GrowthRateModel.h"

#include "core/base/CLog.h"
#include "core/math/MathFunctions.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/GrowthRateUpdatedEvent.h"
#include "switcher/model/rule/GrellBossGameRules.h"

#include <algorithm>
#include <climits>

GrowthRateModel::GrowthRateModel(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , itemTargetProgressModel(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , growthRate(0)
    , emptyTargetsLogged(false)
{
    if (level == nullptr || itemTargetProgressModel == nullptr)
        CLog::Error("GrowthRateModel: no level or item-target progress registered; the growth rate stays 0");
}

GrowthRateModel::~GrowthRateModel() {}

void GrowthRateModel::UpdateGrowthRate()
{
    const int total = CalculateTotalItemTargetAmount();
    // The flag limits the warning to one per model, however often the rate is updated.
    if (total <= 0 && !emptyTargetsLogged && level != nullptr)
    {
        CLog::Warning("Level %u: its item targets add up to nothing; its growth rate is 100", level->GetId());
        emptyTargetsLogged = true;
    }
    growthRate = CalculateGrowthRate(total, CalculateTotalItemTargetProgressAmount());
    Dispatch(GrowthRateUpdatedEvent(GrowthRateUpdatedEvent::UPDATED, growthRate));
}

unsigned int GrowthRateModel::GetNumberOfStars() const
{
    if (level == nullptr)
        return 0;
    return CalculateNumberOfStars(growthRate, level->GetScoreTargets());
}

int GrowthRateModel::CalculateTotalItemTargetAmount() const
{
    if (level == nullptr)
        return 0;
    // Summed in 64 bits, so the total cannot overflow before it is clamped.
    long long total = 0;
    for (const SP<GenericSwitcher::ItemTarget>& target : level->GetItemTargets())
        total += target->GetAmount();
    // Amounts are counts of pieces; a sum past the int range is no level anyone plays.
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int GrowthRateModel::CalculateTotalItemTargetProgressAmount() const
{
    if (itemTargetProgressModel == nullptr)
        return 0;
    long long progress = 0;
    for (const SP<GenericSwitcher::ItemTargetProgress>& targetProgress :
         itemTargetProgressModel->GetItemTargetProgresses())
        progress += targetProgress->GetProgressAmount();
    // Clamped at both ends, because narrowing an out-of-range sum could change its sign.
    if (progress > INT_MAX)
        return INT_MAX;
    return progress < INT_MIN ? INT_MIN : static_cast<int>(progress);
}

int GrowthRateModel::GetGrowthRatePerProgressAmount() const
{
    const int total = CalculateTotalItemTargetAmount();
    // Integer division rounds down: a total of 3 gives 33, and a total above 100 gives 0.
    return total > 0 ? 100 / total : 0;
}

unsigned int GrowthRateModel::CalculateGrowthRate(int total, int progress)
{
    // With nothing to collect the level counts as complete; this also keeps the division below
    // from dividing by 0.
    if (total <= 0)
        return 100;
    const float perProgress = 100.0f / static_cast<float>(total);
    // Rounded down and not capped at 100: with a total of 8, progress 3 gives 37.5 and so 37,
    // while progress 10 gives 125.
    const float growth = Math::Floorf(perProgress * static_cast<float>(progress));
    // Progress taken back below nothing shows as 0, never as a wrapped number.
    if (growth <= 0.0f)
        return 0;
    // As a float this limit is rounded up to 2 to the power 32, so whatever passes the test fits
    // the cast below.
    if (growth >= 4294967295.0f)
        return UINT_MAX;
    return static_cast<unsigned int>(growth);
}

unsigned int GrowthRateModel::CalculateNumberOfStars(unsigned int growthRate, const CVector<unsigned int>& thresholds)
{
    // Searched from the last threshold down, so the thresholds must ascend: with 30, 60 and 90, a
    // rate of 75 first meets the 60 at index 1 and gives 2 stars.
    for (int i = thresholds.GetSize() - 1; i >= 0; --i)
    {
        if (growthRate >= thresholds[i])
            return static_cast<unsigned int>(i + 1);
    }
    return 0;
}

// When amounts are given, the result is 100 only if IsBossBeaten agrees.
unsigned int GrowthRateModel::CalculateBossBeatenShare(const CVector<unsigned int>& amounts,
                                                       const CVector<int>& progress, unsigned int growthRate)
{
    if (amounts.GetSize() == 0)
        return std::min(growthRate, 100u);
    long long total = 0;
    long long filled = 0;
    bool reached = true;
    for (int i = 0; i < amounts.GetSize(); ++i)
    {
        const long long amount = amounts[i];
        // A missing or negative progress counts as 0.
        const long long shown = i < progress.GetSize() ? std::max(progress[i], 0) : 0;
        total += amount;
        // Surplus on one target does not make up for another: amounts 10 and 10 with progress 15
        // and 5 fill 15 of 20, which gives 75.
        filled += std::min(shown, amount);
        reached = reached && shown >= amount;
    }
    if (GrellBossGameRules::IsBossBeaten(reached, growthRate))
        return 100;
    const unsigned int share = CalculateGrowthRate(static_cast<int>(std::min(total, static_cast<long long>(INT_MAX))),
                                                   static_cast<int>(std::min(filled, static_cast<long long>(INT_MAX))));
    // Targets can be full while the rule does not yet call the boss beaten; the share then stays
    // at 99.
    return std::min(share, 99u);
}
