/*
 * Applies a booster to one object on the selected tile. Apply checks the selection and the board,
 * AffectedObjectAt picks a single object out of those stacked on the tile, and Dig acts on it
 * according to the facets it has. Dig changes the model first and sends its events afterwards, so
 * listeners see the board as it is after the hit. The selected tile must be set before Apply runs;
 * without one, Apply does nothing.
 */
#include "switcher/model/effect/ShovelBoosterEffect.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/AffectedByBoosterFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/util/BoosterTargetHelper.h"
#include "switcher/util/StealHelper.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;

ShovelBoosterEffect::ShovelBoosterEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , itemTargetProgress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , creator(locator, "ShovelBoosterEffect")
{
}

// The filter given to the helper accepts an object without a StealFacet, and one with it only
// while its knocked-out counter is 0. An object that is still knocked out therefore does not make
// the tile a valid target.
bool ShovelBoosterEffect::IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                                         unsigned int boosterId) const
{
    return BoosterTargetHelper::HasAffectedObject(
        board, tile, boosterId,
        [](const SP<BoardObjectFacet>& object)
        {
            const SP<StealFacet> steal = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(object);
            return steal.IsNull() || steal->GetStealComponent()->GetKnockedOutCounter() == 0;
        });
}

// Returns a null pointer when the tile is empty or when its unlocked stack has no object that
// boosters affect. A lone object is returned as it is, without asking for an
// AffectedByBoosterFacet.
SP<BoardObjectFacet> ShovelBoosterEffect::AffectedObjectAt(const GenericSwitcher::TileCoordinates& tile)
{
    const unsigned int column = tile.GetColumn();
    const unsigned int row = tile.GetRow();
    const CVector<SP<BoardObjectFacet>> objects = board->GetBoardObjectsAtTilePosition(column, row);
    if (objects.GetSize() == 0)
        return SP<BoardObjectFacet>();
    if (objects.GetSize() == 1)
        return objects[0];
    // With two or more objects and no lock, the board names the one that boosters affect. Its
    // entity is wrapped in a new BoardObjectFacet because the board hands back a different facet
    // type.
    if (!board->IsBoardObjectAtTilePositionLocked(column, row))
    {
        const SP<GenericSwitcher::AffectedByBoosterFacet> affected =
            board->GetAffectedByBoosterFacetAtTilePosition(column, row);
        return affected.IsNull() ? SP<BoardObjectFacet>()
                                 : FacetUtils::CreateFacet<BoardObjectFacet>(affected->GetEntity());
    }
    // On a locked tile the object that holds the lock takes the hit, so whatever shares the tile
    // with it is left alone until the lock is gone.
    for (const SP<BoardObjectFacet>& object : objects)
    {
        const SP<GenericSwitcher::TileShareFacet> share =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::TileShareFacet>(object);
        if (!share.IsNull() && share->DoesLockObjectInTile())
            return object;
    }
    // The tile counts as locked but no object in the stack claims the lock, so the first one is
    // used.
    return objects[0];
}

void ShovelBoosterEffect::Apply(unsigned int)
{
    if (selectedTile.IsNull() || board == nullptr || dispatcher == nullptr ||
        !board->IsTilePositionOnBoard(selectedTile->GetColumn(), selectedTile->GetRow()))
        return;
    const SP<BoardObjectFacet> object = AffectedObjectAt(*selectedTile);
    if (!object.IsNull())
        Dig(object);
}

// The facets are tested in a fixed order and the first match decides: destructible, craftable,
// steal, then plain removal. An object that is both destructible and craftable only loses health
// here and is not cracked.
void ShovelBoosterEffect::Dig(const SP<BoardObjectFacet>& object)
{
    const SP<GenericSwitcher::DestructibleFacet> destructible =
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::DestructibleFacet>(object);
    if (!destructible.IsNull())
    {
        // One use takes one step of health. The result is read into dead straight away, because it
        // decides both the removal below and whether the collected and removed events follow.
        destructible->DecreaseCurrentHealth();
        const bool dead = destructible->IsDead();
        if (dead)
            board->RemoveBoardObject(object);
        dispatcher->DispatchEvent(ShovelBoosterEffectEvent(ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE,
                                                           object, SP<BoardObjectFacet>()));
        CVector<SP<GenericSwitcher::DestructibleFacet>> hit;
        hit.PushBack(destructible);
        dispatcher->DispatchEvent(GenericSwitcher::DestructiblesLostHealthEvent(
            GenericSwitcher::DestructiblesLostHealthEvent::LOST_HEALTH, hit));
        // A surviving object stays on the board, so only the booster event and the lost-health
        // event are sent for it.
        if (!dead)
            return;
        CVector<SP<BoardObjectFacet>> gone;
        gone.PushBack(object);
        dispatcher->DispatchEvent(
            GenericSwitcher::BoardObjectsCollectedEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED, gone));
        dispatcher->DispatchEvent(
            GenericSwitcher::BoardObjectsRemovedEvent(GenericSwitcher::BoardObjectsRemovedEvent::REMOVED, gone));
        return;
    }
    const SP<CraftableFacet> craftable = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, CraftableFacet>(object);
    if (!craftable.IsNull())
    {
        // Crack returns the object it made, or null when it made none; in that case no event is
        // sent.
        const SP<BoardObjectFacet> made = creator.Crack(*board, itemTargetProgress, object, *craftable);
        if (made.IsNull())
            return;
        dispatcher->DispatchEvent(
            ShovelBoosterEffectEvent(ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK, object, made));
        return;
    }
    const SP<StealFacet> steal = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(object);
    if (!steal.IsNull())
    {
        // KnockOut reports whether it took effect. If not, neither the booster event nor
        // KNOCKED_OUT is sent.
        if (!StealHelper::KnockOut(*steal))
            return;
        dispatcher->DispatchEvent(ShovelBoosterEffectEvent(ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL,
                                                           object, SP<BoardObjectFacet>()));
        dispatcher->DispatchEvent(StealEvent(StealEvent::KNOCKED_OUT, steal, SP<BoardObjectFacet>()));
        return;
    }
    // Plain objects go in a single hit. The object pointer outlives the removal, so its type id
    // and facets can still be read below.
    board->RemoveBoardObject(object);
    if (itemTargetProgress != nullptr && itemTargetProgress->HasItemTarget(object->GetTypeId()))
    {
        const SP<ItemValueFacet> value = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ItemValueFacet>(object);
        // An object with an ItemValueFacet counts for its full value, others for 1. An item value
        // of 2 with a multiplier of 3 moves the target on by 6.
        itemTargetProgress->IncreaseItemTargetProgress(object->GetTypeId(), value.IsNull() ? 1 : value->GetItemValue());
    }
    dispatcher->DispatchEvent(ShovelBoosterEffectEvent(ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE, object,
                                                       SP<BoardObjectFacet>()));
}
