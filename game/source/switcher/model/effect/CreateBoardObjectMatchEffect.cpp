/*
 * Puts the product of a match on the board when the piece that triggered the match is craftable.
 * The product appears on the trigger's cell and is announced with the match. If the level's item
 * targets include that product, it is taken off again at once and reported as collected and then
 * as removed.
 */
#include "switcher/model/effect/CreateBoardObjectMatchEffect.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/CreateBoardObjectMatchEffectEvent.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

CreateBoardObjectMatchEffect::CreateBoardObjectMatchEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , creator(locator, "CreateBoardObjectMatchEffect")
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , itemTargetProgress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
{
}

void CreateBoardObjectMatchEffect::Apply(const GenericSwitcher::Match& match)
{
    // The lookup gives null when the trigger has no craftable facet, and the match then creates
    // nothing.
    const SP<CraftableFacet> craftable =
        GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::MatchableFacet, CraftableFacet>(
            match.GetTriggerMatchable());
    if (craftable.IsNull() || board == nullptr || dispatcher == nullptr)
        return;
    const SP<GenericSwitcher::BoardObjectFacet> created =
        creator.Create(static_cast<unsigned int>(craftable->GetCraftableId()), craftable->GetTileCoordinates());
    if (created.IsNull())
        return;
    board->AddBoardObject(created);
    dispatcher->DispatchEvent(CreateBoardObjectMatchEffectEvent(
        CreateBoardObjectMatchEffectEvent::CREATE_BOARD_OBJECT_MATCH_EFFECT, created, match));
    // A product that is no item target stays on the board as an ordinary piece, so the work ends
    // here.
    if (itemTargetProgress == nullptr || !itemTargetProgress->HasItemTarget(created->GetTypeId()))
        return;
    // The creation event has already gone out, so listeners hear of the product before they hear
    // that it was collected.
    board->RemoveBoardObject(created);
    CVector<SP<GenericSwitcher::BoardObjectFacet>> collected;
    collected.PushBack(created);
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsCollectedEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED, collected));
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsRemovedEvent(GenericSwitcher::BoardObjectsRemovedEvent::REMOVED, collected));
}
