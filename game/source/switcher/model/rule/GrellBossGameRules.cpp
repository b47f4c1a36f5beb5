#include "switcher/model/rule/GrellBossGameRules.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrowthRateModel.h"

GrellBossGameRules::GrellBossGameRules(Robotlegs::ServiceLocator& locator)
    : GrellGameRules(locator), growthRateModel(locator.Resolve<GrowthRateModel>())
{
    if (growthRateModel == nullptr)
        CLog::Error("GrellBossGameRules: no growth rate registered; the level cannot be won");
}

bool GrellBossGameRules::HasMetAllRequirementsForLevel() const { return GetGrowthRate() > 99; }

bool GrellBossGameRules::IsMoveAvailable() const { return GrellGameRules::IsMoveAvailable() && GetGrowthRate() < 100; }

CVector<SP<GenericSwitcher::GameResultEnum>> GrellBossGameRules::GetGameResults() const
{
    CVector<SP<GenericSwitcher::GameResultEnum>> results;
    if (GetGrowthRate() <= 99)
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_FAILURE_REASON_UNCOLLECTED_INGREDIENTS);
    else
        results.PushBack(GenericSwitcher::GameResultEnum::FINISHED_SUCCESS);
    return results;
}

unsigned int GrellBossGameRules::GetGrowthRate() const
{
    return growthRateModel != nullptr ? growthRateModel->GetGrowthRate() : 0;
}
