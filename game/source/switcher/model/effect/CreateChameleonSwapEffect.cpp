/*
 * Resolves a swap made with a chameleon by acting on the eight cells around it and on the
 * chameleon itself. Apply gathers the area, raises the bonuses in it, and then goes through it
 * piece by piece: unlocked crops and the chameleon are removed, and the others are offered to
 * CraftBoardObject, which may replace them with their product. The collected and removed events
 * come last and share one list. The helper methods use the board and dispatcher unchecked, relying
 * on the test at the top of Apply.
 */
#include "switcher/model/effect/CreateChameleonSwapEffect.h"

#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoardObjectsRemovedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/effect/BonusAccumulatorsUpdatedForChameleonMatchEffectEvent.h"
#include "switcher/event/effect/ChameleonBoosterEffectEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/CraftableFacet.h"
#include "switcher/util/AddBonusQuantityHelper.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;
using GenericSwitcher::FacetUtils;
using GenericSwitcher::SwappableFacet;

namespace
{
const unsigned int FIRST_CROP = 1;
const unsigned int LAST_CROP = 12;
const unsigned int CHAMELEON_BONUS = 2;
} // namespace

CreateChameleonSwapEffect::CreateChameleonSwapEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , itemTargetProgress(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
    , creator(locator, "CreateChameleonSwapEffect")
{
}

// Accepts type ids from FIRST_CROP to LAST_CROP, both included, in a cell that isn't locked. Type
// 12 in an open cell is removed, while type 13 goes to CraftBoardObject instead.
bool CreateChameleonSwapEffect::IsBoardObjectRemovableByChameleonBooster(const BoardObjectFacet& piece)
{
    const unsigned int typeId = piece.GetTypeId();
    const GenericSwitcher::TileCoordinates cell = piece.GetTileCoordinates();
    return typeId >= FIRST_CROP && typeId <= LAST_CROP &&
           !board->IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow());
}

void CreateChameleonSwapEffect::Apply(const SwappableFacet& chameleon, const SwappableFacet&)
{
    if (board == nullptr || dispatcher == nullptr)
        return;
    // Prefers the facet the board holds for that cell. If the cell is empty or holds another
    // entity, a facet is built from the chameleon's own entity, so self is set either way.
    SP<SwappableFacet> self = board->GetSwappableAtTileCoordinates(chameleon.GetTileCoordinates());
    if (self.IsNull() || !self->ReferencesSameEntityAs(chameleon))
        self = FacetUtils::CreateFacet<SwappableFacet>(chameleon.GetEntity());
    CVector<SP<SwappableFacet>> area =
        board->GetAdjacentSwappablesIncludingDiagonals(FacetUtils::CreateFacet<BoardObjectFacet>(self->GetEntity()));
    // Added by hand so that the loop below removes the chameleon along with its neighbours.
    area.PushBack(self);

    // Must run before the loop, while the pieces of the area are still on the board, so that crops
    // about to be collected get their bonus first.
    UpdateBonusAccumulators(area, self);

    CVector<SP<BoardObjectFacet>> removed;
    for (const SP<SwappableFacet>& piece : area)
    {
        // The chameleon is matched by instance id and goes even if its type is outside the crop
        // range or its cell is locked.
        if (piece->GetInstanceId() == self->GetInstanceId() || IsBoardObjectRemovableByChameleonBooster(*piece))
        {
            const SP<BoardObjectFacet> object = FacetUtils::CreateFacet<BoardObjectFacet>(piece->GetEntity());
            board->RemoveBoardObject(object);
            removed.PushBack(object);
        }
        else
        {
            // The result is not needed: a piece that can't be crafted simply stays where it is.
            CraftBoardObject(piece);
        }
    }
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsCollectedEvent(GenericSwitcher::BoardObjectsCollectedEvent::COLLECTED, removed));
    dispatcher->DispatchEvent(
        GenericSwitcher::BoardObjectsRemovedEvent(GenericSwitcher::BoardObjectsRemovedEvent::REMOVED, removed));
}

// Raises each eligible accumulator in the area by CHAMELEON_BONUS. The lists raised, before and
// after grow together, so one index refers to the same accumulator in all three. Without a level
// nothing is raised, but the event is still sent, with empty lists.
void CreateChameleonSwapEffect::UpdateBonusAccumulators(const CVector<SP<SwappableFacet>>& area,
                                                        const SP<SwappableFacet>& chameleon)
{
    CVector<SP<BonusAccumulatorFacet>> raised;
    CVector<unsigned int> before;
    CVector<unsigned int> after;
    if (level != nullptr)
    {
        const AddBonusQuantityHelper helper(*board, *level);
        for (const SP<BonusAccumulatorFacet>& accumulator :
             FacetUtils::GetFacetsFromFacets<SwappableFacet, BonusAccumulatorFacet>(area))
        {
            if (!helper.ShouldIncreaseBonusQuantity(*accumulator))
                continue;
            // Read on both sides of the increase, so the event reports the quantities actually
            // held rather than assuming the full bonus was added.
            before.PushBack(accumulator->GetBonusQuantity());
            accumulator->GetBonusQuantityComponent()->IncreaseBonusQuantity(CHAMELEON_BONUS);
            after.PushBack(accumulator->GetBonusQuantity());
            raised.PushBack(accumulator);
        }
    }
    dispatcher->DispatchEvent(BonusAccumulatorsUpdatedForChameleonMatchEffectEvent(
        BonusAccumulatorsUpdatedForChameleonMatchEffectEvent::BONUS_QUANTITY_CHANGED, raised, before, after,
        FacetUtils::CreateFacet<SwappableFacet>(chameleon->GetEntity())));
}

// Replaces a craftable piece with its product in the same cell. Returns false, leaving the board
// untouched, if the piece isn't craftable, the product is an item target, the cell is locked or
// creation fails.
bool CreateChameleonSwapEffect::CraftBoardObject(const SP<SwappableFacet>& piece)
{
    const SP<CraftableFacet> craftable = FacetUtils::AttemptGetFacetFromFacet<SwappableFacet, CraftableFacet>(piece);
    if (craftable.IsNull())
        return false;
    const unsigned int product = static_cast<unsigned int>(craftable->GetCraftableId());
    const GenericSwitcher::TileCoordinates cell = piece->GetTileCoordinates();
    if ((itemTargetProgress != nullptr && itemTargetProgress->HasItemTarget(product)) ||
        board->IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow()))
        return false;
    // The product is made before the old piece is removed, so a failed creation can't leave the
    // cell empty.
    const SP<BoardObjectFacet> created = creator.Create(product, cell);
    if (created.IsNull())
        return false;
    const SP<BoardObjectFacet> cracked = FacetUtils::CreateFacet<BoardObjectFacet>(piece->GetEntity());
    board->RemoveBoardObject(cracked);
    board->AddBoardObject(created);
    dispatcher->DispatchEvent(
        ChameleonBoosterEffectEvent(ChameleonBoosterEffectEvent::CHAMELEON_BOOSTER_EFFECT_CRACK, cracked, created));
    return true;
}
