/*
 * Builds a booster from a DTO, adding fields of its own to what the base class takes from the same
 * DTO.
 */
#include "switcher/model/GrellSwitcherBooster.h"

#include "switcher/model/GrellSwitcherBoosterDTO.h"

GrellSwitcherBooster::GrellSwitcherBooster(const GenericSwitcher::SwitcherBoosterDTO& dto,
                                           const EffectMapping& effectMapping)
    : GenericSwitcher::SwitcherBooster(dto, effectMapping)
    , hardCurrencyProductPackageId(0)
    , softCurrencyProductPackageId(0)
    , percentageComplete(100)
    , timeLeft(0)
    , flag(true)
    , locked(false)
{
    // A DTO of another kind is accepted too: the fields then keep the values of the initialiser
    // list, such as 100 percent, no time left and not locked.
    const GrellSwitcherBoosterDTO* grellDto = dynamic_cast<const GrellSwitcherBoosterDTO*>(&dto);
    if (grellDto == nullptr)
        return;
    hardCurrencyProductPackageId = grellDto->hardCurrencyProductPackageId;
    softCurrencyProductPackageId = grellDto->softCurrencyProductPackageId;
    percentageComplete = grellDto->percentageComplete;
    timeLeft = grellDto->timeLeft;
    flag = grellDto->flag;
    locked = grellDto->locked;
}
