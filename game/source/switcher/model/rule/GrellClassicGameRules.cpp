/*
 * Decides a classic level, which needs all item targets reached and at least one star.
 * GetGameResults tests the same two conditions one by one, so that it can name each one that
 * failed. A missing model makes its condition fail.
 */
#include "switcher/model/rule/GrellClassicGameRules.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrowthRateModel.h"

GrellClassicGameRules::GrellClassicGameRules(Robotlegs::ServiceLocator& locator)
    : GrellGameRules(locator)
    , itemTargetProgressModel(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , growthRateModel(locator.Resolve<GrowthRateModel>())
{
    if (itemTargetProgressModel == nullptr || growthRateModel == nullptr)
        CLog::Error(
            "GrellClassicGameRules: no item-target progress or growth rate registered; the level cannot be won");
}

bool GrellClassicGameRules::HasMetAllRequirementsForLevel() const
{
    return HaveAllItemTargetsBeenHit() && GetNumberOfStars() > 0;
}

// Success is added only if no failure was, so it never appears beside one. Targets reached with 0
// stars gives just the stars failure; missing both gives two entries, uncollected ingredients
// first.
CVector<SP<GenericSwitcher::GameResultEnum>> GrellClassicGameRules::GetGameResults() const
{
    CVector<SP<GenericSwitcher::GameResultEnum>> results;
    if (!HaveAllItemTargetsBeenHit())
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS);
    if (GetNumberOfStars() == 0)
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_NOT_ENOUGH_STARS);
    if (results.GetSize() == 0)
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_SUCCESS);
    return results;
}

bool GrellClassicGameRules::HaveAllItemTargetsBeenHit() const
{
    return itemTargetProgressModel != nullptr && itemTargetProgressModel->HasAllItemTargetsBeenHit();
}

// Without a growth rate model the count is 0, which keeps the level from being won.
unsigned int GrellClassicGameRules::GetNumberOfStars() const
{
    return growthRateModel != nullptr ? growthRateModel->GetNumberOfStars() : 0;
}
