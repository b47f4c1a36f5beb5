/*
 * Decides a boss level, which is won when every item target is reached and the growth rate is high
 * enough. The move check and the results both go through HasMetAllRequirementsForLevel, so they
 * cannot disagree about a win. A missing model counts as a requirement not met.
 */
#include "switcher/model/rule/GrellBossGameRules.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrowthRateModel.h"

GrellBossGameRules::GrellBossGameRules(Robotlegs::ServiceLocator& locator)
    : GrellGameRules(locator)
    , itemTargetProgressModel(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , growthRateModel(locator.Resolve<GrowthRateModel>())
{
    if (itemTargetProgressModel == nullptr || growthRateModel == nullptr)
        CLog::Error("GrellBossGameRules: no item-target progress or growth rate registered; the level cannot be won");
}

bool GrellBossGameRules::HasMetAllRequirementsForLevel() const
{
    return IsBossBeaten(itemTargetProgressModel != nullptr && itemTargetProgressModel->HasAllItemTargetsBeenHit(),
                        GetGrowthRate());
}

// Works on plain values only. The growth rate must be at least 100: 99 still fails, even with all
// targets reached.
bool GrellBossGameRules::IsBossBeaten(bool everyTargetReached, unsigned int growthRate)
{
    return everyTargetReached && growthRate > 99;
}

// Moves end as soon as the level is won, even if the player has some left.
bool GrellBossGameRules::IsMoveAvailable() const
{
    return GrellGameRules::IsMoveAvailable() && !HasMetAllRequirementsForLevel();
}

// Holds exactly one result. The same failure reason is given whether the targets or the growth
// rate fell short.
CVector<SP<GenericSwitcher::GameResultEnum>> GrellBossGameRules::GetGameResults() const
{
    CVector<SP<GenericSwitcher::GameResultEnum>> results;
    if (HasMetAllRequirementsForLevel())
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_SUCCESS);
    else
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS);
    return results;
}

unsigned int GrellBossGameRules::GetGrowthRate() const
{
    return growthRateModel != nullptr ? growthRateModel->GetGrowthRate() : 0;
}
