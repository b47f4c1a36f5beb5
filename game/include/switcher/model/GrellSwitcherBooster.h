#pragma once
// A booster of the level with what the boosters panel shows besides: the product packages that
// sell it, its appointment's progress and whether it is locked.

#include "genericswitcher/model/SwitcherBooster.h"

class GrellSwitcherBooster : public GenericSwitcher::SwitcherBooster
{
public:
    // A plain booster data object gives the values of a booster no appointment refills: no
    // packages, 100 percent, no time left, flag set, unlocked.
    GrellSwitcherBooster(const GenericSwitcher::SwitcherBoosterDTO& dto, const EffectMapping& effectMapping);

    unsigned int GetHardCurrencyProductPackageId() const { return hardCurrencyProductPackageId; }
    unsigned int GetSoftCurrencyProductPackageId() const { return softCurrencyProductPackageId; }
    unsigned int GetPercentageComplete() const { return percentageComplete; }
    unsigned int GetTimeLeft() const { return timeLeft; }
    bool GetFlag() const { return flag; }
    bool IsLocked() const { return locked; }

private:
    unsigned int hardCurrencyProductPackageId;
    unsigned int softCurrencyProductPackageId;
    unsigned int percentageComplete;
    unsigned int timeLeft;
    bool flag;
    bool locked;
};
