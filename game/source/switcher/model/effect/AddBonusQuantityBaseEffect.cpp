#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"

AddBonusQuantityBaseEffect::AddBonusQuantityBaseEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
{
    if (board != nullptr && level != nullptr)
        helper = new AddBonusQuantityHelper(*board, *level);
}

AddBonusQuantityBaseEffect::~AddBonusQuantityBaseEffect() {}

bool AddBonusQuantityBaseEffect::ShouldIncreaseBonusQuantity(const BonusAccumulatorFacet& accumulator) const
{
    return !helper.IsNull() && helper->ShouldIncreaseBonusQuantity(accumulator);
}

CVector<SP<BonusAccumulatorFacet>>
AddBonusQuantityBaseEffect::RaiseEach(const CVector<SP<BonusAccumulatorFacet>>& accumulators, unsigned int amount) const
{
    CVector<SP<BonusAccumulatorFacet>> raised;
    for (const SP<BonusAccumulatorFacet>& accumulator : accumulators)
    {
        if (!ShouldIncreaseBonusQuantity(*accumulator))
            continue;
        accumulator->GetBonusQuantityComponent()->IncreaseBonusQuantity(amount);
        raised.PushBack(accumulator);
    }
    return raised;
}
