/*
 * Hands the match to the inherited RaiseOutline with the value 2, then sends one event carrying
 * the match and the crops that were raised. The work on the board is done by the base class; this
 * class picks the value and the event.
 */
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
    // The raised crops are listed, and announced, only for a listener.
    const bool heard = dispatcher != nullptr &&
                       dispatcher->HasEventListener(AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::
                                                        ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT);
    CVector<SP<BonusAccumulatorFacet>> raised;
    // Stands outside the listener check, so the raise takes place on each call and only the
    // listing and the event depend on heard.
    RaiseOutline(match, 2, heard, raised);
    if (heard)
        dispatcher->DispatchEvent(AddBonusQuantityToOutlineWithLeavesMatchEffectEvent(
            AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
            match, raised));
}
