/*
 * Raises by 1 the crops among the board's objects that are allowed to grow, then dispatches one
 * event that carries the raised ones.
 */
#include "switcher/model/effect/AddBonusQuantityToAllItemTargetsBoosterEffect.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "switcher/event/BonusAccumulatorsUpdatedEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

AddBonusQuantityToAllItemTargetsBoosterEffect::AddBonusQuantityToAllItemTargetsBoosterEffect(
    Robotlegs::ServiceLocator& locator)
    : AddBonusQuantityBaseEffect(locator)
{
}

void AddBonusQuantityToAllItemTargetsBoosterEffect::Apply(unsigned int)
{
    // The dispatcher is tested before the raise, so no crop grows without being announced.
    if (board == nullptr || dispatcher == nullptr)
        return;
    const CVector<SP<BonusAccumulatorFacet>> raised = RaiseEach(
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<GenericSwitcher::BoardObjectFacet, BonusAccumulatorFacet>(
            board->GetBoardObjects()),
        1);
    // Dispatched even when no crop was raised; the list is then empty.
    dispatcher->DispatchEvent(
        BonusAccumulatorsUpdatedEvent(BonusAccumulatorsUpdatedEvent::BONUS_QUANTITY_CHANGED, raised));
}
