#pragma once
// A booster as the shell hands it to the board, with what the boosters panel shows besides:
// the product packages that sell it, its appointment's progress and whether it is locked.

#include "genericswitcher/model/SwitcherBoosterDTO.h"

class GrellSwitcherBoosterDTO : public GenericSwitcher::SwitcherBoosterDTO
{
public:
    GrellSwitcherBoosterDTO(unsigned int typeId, unsigned long long amount, bool costsMove,
                            const CVector<CString>& effectClassNames, bool selectionBlocked, const CString& name,
                            unsigned int hardCurrencyProductPackageId, unsigned int softCurrencyProductPackageId,
                            unsigned int percentageComplete, unsigned int timeLeft, bool flag, bool locked)
        : GenericSwitcher::SwitcherBoosterDTO(typeId, amount, costsMove, effectClassNames, selectionBlocked, name)
        , hardCurrencyProductPackageId(hardCurrencyProductPackageId)
        , softCurrencyProductPackageId(softCurrencyProductPackageId)
        , percentageComplete(percentageComplete)
        , timeLeft(timeLeft)
        , flag(flag)
        , locked(locked)
    {
    }

    unsigned int hardCurrencyProductPackageId;
    unsigned int softCurrencyProductPackageId;
    // 100 and 0 for a booster that no appointment refills.
    unsigned int percentageComplete;
    unsigned int timeLeft;
    // Always set by the shell.
    bool flag;
    bool locked;
};
