#include "switcher/model/effect/AddBonusQuantityToOutlineWithLeavesMatchEffect.h"

#include "genericswitcher/model/matcher/Match.h"
#include "switcher/event/effect/AddBonusQuantityToOutlineWithLeavesMatchEffectEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

AddBonusQuantityToOutlineWithLeavesMatchEffect::AddBonusQuantityToOutlineWithLeavesMatchEffect(
    Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityToOutlineMatchEffect(locator)
{
}

void AddBonusQuantityToOutlineWithLeavesMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    CropFacets raised;
    GetOutlineBonusAccumulators(match, raised);
    RaiseEachKeepingRaised(raised, 2);
    // Made only for a listener: the event copies the list.
    if (dispatcher != nullptr &&
        dispatcher->HasEventListener(AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::
                                         ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT))
        dispatcher->DispatchEvent(AddBonusQuantityToOutlineWithLeavesMatchEffectEvent(
            AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
            match, raised));
}
