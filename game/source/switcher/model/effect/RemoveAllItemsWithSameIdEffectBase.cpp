/*
 * Shared removal code for effects that clear the board of one kind of piece. RemoveItems folds the
 * wanted type id and that of each matchable to a common kind, skips excluded and locked pieces,
 * counts the rest towards the item targets and takes them off the board. The caller gets the
 * removed pieces back and sends its own event.
 */
#include "switcher/model/effect/RemoveAllItemsWithSameIdEffectBase.h"

#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/util/UpdateItemTargetProgressHelper.h"

namespace
{
const unsigned int FIRST_VARIANT = 721;
const unsigned int LAST_VARIANT = 726;
} // namespace

RemoveAllItemsWithSameIdEffectBase::RemoveAllItemsWithSameIdEffectBase(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), locator(locator), board(locator.Resolve<GenericSwitcher::IBoardModel>())
{
}

RemoveAllItemsWithSameIdEffectBase::~RemoveAllItemsWithSameIdEffectBase() {}

// Maps the variants 721 to 726 onto 1 to 6 and leaves other ids as they are: 721 gives 1, 723
// gives 3, and 727 stays 727. Both sides of a comparison must be folded, or a variant would miss
// its base kind.
unsigned int RemoveAllItemsWithSameIdEffectBase::FoldTypeId(unsigned int typeId)
{
    return typeId >= FIRST_VARIANT && typeId <= LAST_VARIANT ? typeId - FIRST_VARIANT + 1 : typeId;
}

// Removes the whole kind by passing an empty exclusion list.
CVector<SP<GenericSwitcher::BoardObjectFacet>> RemoveAllItemsWithSameIdEffectBase::RemoveItems(unsigned int typeId)
{
    return RemoveItems(typeId, CVector<SP<GenericSwitcher::MatchableFacet>>());
}

CVector<SP<GenericSwitcher::BoardObjectFacet>>
RemoveAllItemsWithSameIdEffectBase::RemoveItems(unsigned int typeId,
                                                const CVector<SP<GenericSwitcher::MatchableFacet>>& excluded)
{
    CVector<SP<GenericSwitcher::BoardObjectFacet>> removed;
    if (board == nullptr)
        return removed;
    GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
    GenericSwitcher::IItemTargetProgressModel* progress = locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    const unsigned int kind = FoldTypeId(typeId);
    // A copy: the board's list changes as pieces go.
    const CVector<SP<GenericSwitcher::MatchableFacet>> matchables = board->GetMatchables();
    // Runs from the end, so removed lists the pieces in the reverse of the board's order.
    for (int i = matchables.GetSize() - 1; i >= 0; --i)
    {
        const SP<GenericSwitcher::MatchableFacet>& matchable = matchables[i];
        if (FoldTypeId(matchable->GetTypeId()) != kind)
            continue;
        bool isExcluded = false;
        // Compares entities rather than facet pointers, since two facets may refer to the same
        // piece.
        for (const SP<GenericSwitcher::MatchableFacet>& other : excluded)
            isExcluded = isExcluded || matchable->ReferencesSameEntityAs(*other);
        const GenericSwitcher::TileCoordinates cell = matchable->GetTileCoordinates();
        if (isExcluded || board->IsBoardObjectAtTilePositionLocked(cell.GetColumn(), cell.GetRow()))
            continue;
        const SP<GenericSwitcher::BoardObjectFacet> object =
            GenericSwitcher::FacetUtils::CreateFacet<GenericSwitcher::BoardObjectFacet>(matchable->GetEntity());
        // Progress is counted before the removal, and skipped if either model is missing; the
        // piece is removed regardless.
        if (level != nullptr && progress != nullptr)
            UpdateItemTargetProgressHelper(*level, *progress).IncreaseProgressWithBoardObject(object);
        board->RemoveBoardObject(object);
        removed.PushBack(object);
    }
    return removed;
}
