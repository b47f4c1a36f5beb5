/*
 * Swaps up to CHAMELEONS_ADDED randomly chosen swappable pieces for chameleons. Apply first draws
 * its picks from the board, testing each with MayBeReplaced, and changes the board only once the
 * picks are complete. One event then carries the new chameleons with the instance ids of the
 * pieces they replaced.
 */
#include "switcher/model/effect/AddChameleonBoosterEffect.h"

#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/AddChameleonBoosterEffectEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::SwappableFacet;

namespace
{
// Eggs and what hatches from them keep their cells.
const unsigned int KEPT_KINDS[] = {702, 703, 712, 713, 714};
} // namespace

AddChameleonBoosterEffect::AddChameleonBoosterEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , random(locator.Resolve<GenericSwitcher::RandomNumbersModel>())
    , creator(locator, "AddChameleonBoosterEffect")
{
}

bool AddChameleonBoosterEffect::MayBeReplaced(const SwappableFacet& piece)
{
    const GenericSwitcher::TileCoordinates cell = piece.GetTileCoordinates();
    // The lock test is by cell, so a piece is refused if its tile position is locked.
    if (board->IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow()))
        return false;
    for (unsigned int kind : KEPT_KINDS)
    {
        if (piece.GetTypeId() == kind)
            return false;
    }
    return true;
}

void AddChameleonBoosterEffect::Apply(unsigned int)
{
    if (board == nullptr || random == nullptr || dispatcher == nullptr)
        return;
    CVector<SP<SwappableFacet>> candidates = board->GetSwappables();
    CVector<SP<SwappableFacet>> chosen;
    // Ends when enough pieces are chosen or the candidates run out, so a crowded board of kept or
    // locked pieces may yield fewer chameleons, or none.
    while (chosen.GetSize() < CHAMELEONS_ADDED && candidates.GetSize() > 0)
    {
        const int index = static_cast<int>(random->NextInt(static_cast<unsigned int>(candidates.GetSize())));
        const SP<SwappableFacet> candidate = candidates[index];
        // Drawn candidates leave the list whether or not they qualify, so no piece is picked twice
        // and the loop must end.
        candidates.RemoveElement(index);
        if (MayBeReplaced(*candidate))
            chosen.PushBack(candidate);
    }
    CVector<SP<BoardObjectFacet>> chameleons;
    CVector<unsigned int> replaced;
    for (const SP<SwappableFacet>& piece : chosen)
    {
        // Created before the old piece is removed: if creation fails, the piece stays and neither
        // list grows, which keeps chameleons and replaced matched by index.
        const SP<BoardObjectFacet> chameleon = creator.Create(CHAMELEON, piece->GetTileCoordinates());
        if (chameleon.IsNull())
            continue;
        replaced.PushBack(piece->GetInstanceId());
        board->RemoveBoardObject(GenericSwitcher::FacetUtils::CreateFacet<BoardObjectFacet>(piece->GetEntity()));
        board->AddBoardObject(chameleon);
        chameleons.PushBack(chameleon);
    }
    dispatcher->DispatchEvent(
        AddChameleonBoosterEffectEvent(AddChameleonBoosterEffectEvent::ADD, chameleons, replaced));
}
