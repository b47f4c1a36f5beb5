/*
 * Damages the obstacles reached by a set of matches and removes those that die. Obstacles are
 * split into those hit from neighbouring cells and those hit on their own cell, and the matched
 * pieces are compared with both groups. An obstacle loses health once per run, however many pieces
 * reach it. Lost health, collection and removal are then announced in that order.
 */
#include "genericswitcher/controller/command/RemoveDestructiblesCommand.h"

#include "core/containers/CStaticVector.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <unordered_set>

namespace GenericSwitcher
{
RemoveDestructiblesCommand::RemoveDestructiblesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<IBoardModel>())
    , matches(static_cast<const MatchedEvent&>(event).GetMatches())
{
}

void RemoveDestructiblesCommand::Execute()
{
    // On the stack, room for an obstacle on every cell of a board: this runs after every match.
    CStaticVector<SP<DestructibleFacet>, 64> outline;
    CStaticVector<SP<DestructibleFacet>, 64> ownCell;
    for (const SP<DestructibleFacet>& destructible : board->GetDestructibles())
    {
        // With both flags set the outline group wins, and with neither the obstacle cannot be hit
        // here.
        if (destructible->GetFromOutline())
            outline.PushBack(destructible);
        else if (destructible->GetFromOwnCoordinates())
            ownCell.PushBack(destructible);
    }

    // In the order first hit; each obstacle once.
    CVector<SP<DestructibleFacet>> hit;
    // Insertion fails for an id already present, so an obstacle beside two matched pieces enters
    // the hit list, and loses health, only once.
    std::unordered_set<unsigned int> hitIds;
    const auto addHit = [&hit, &hitIds](const SP<DestructibleFacet>& destructible)
    {
        if (hitIds.insert(destructible->GetInstanceId()).second)
            hit.PushBack(destructible);
    };
    for (const SP<Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        for (const SP<MatchableFacet>& matchable : match->GetMatchables())
        {
            for (const SP<DestructibleFacet>& destructible : outline)
            {
                // Being next to a matched piece is not enough: the piece must also be removable,
                // so one that has to stay does no damage around it. Obstacles hit on their own
                // cell are not held to this.
                if (board->AreTileCoordinatesAdjacent(destructible->GetTileCoordinates(),
                                                      matchable->GetTileCoordinates()) &&
                    board->CanMatchableBeRemoved(matchable))
                    addHit(destructible);
            }
            for (const SP<DestructibleFacet>& destructible : ownCell)
            {
                if (destructible->HasSameTileCoordinatesAs(matchable))
                    addHit(destructible);
            }
        }
    }

    CVector<SP<DestructibleFacet>> dead;
    // Health is lowered only after all matches have been compared. Removing the dead during the
    // search would change the board while CanMatchableBeRemoved is still being asked about it.
    for (const SP<DestructibleFacet>& destructible : hit)
    {
        destructible->DecreaseCurrentHealth();
        if (destructible->IsDead())
        {
            dead.PushBack(destructible);
            board->GetFacetManager().RemoveEntityByFacet(destructible);
        }
    }
    // The list includes obstacles that have just died, so their last loss is announced before
    // their collection and removal.
    if (hit.GetSize() > 0)
        dispatcher->DispatchEvent(DestructiblesLostHealthEvent(DestructiblesLostHealthEvent::LOST_HEALTH, hit));
    // An obstacle that survives its hit appears in neither of the next two events.
    if (dead.GetSize() > 0)
    {
        const CVector<SP<BoardObjectFacet>> deadObjects =
            FacetUtils::GetFacetsFromFacets<DestructibleFacet, BoardObjectFacet>(dead);
        dispatcher->DispatchEvent(BoardObjectsCollectedEvent(BoardObjectsCollectedEvent::COLLECTED, deadObjects));
        dispatcher->DispatchEvent(BoardObjectsRemovedEvent(BoardObjectsRemovedEvent::REMOVED, deadObjects));
    }
}
} // namespace GenericSwitcher
