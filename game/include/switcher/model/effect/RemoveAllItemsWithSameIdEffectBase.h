#pragma once
// Takes every unlocked piece of one kind off the board and counts it for the item targets.
// The plain crops and their variants 721 to 726 count as one kind.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class MatchableFacet;
} // namespace GenericSwitcher

class RemoveAllItemsWithSameIdEffectBase : public Robotlegs::Actor
{
public:
    explicit RemoveAllItemsWithSameIdEffectBase(Robotlegs::ServiceLocator& locator);
    ~RemoveAllItemsWithSameIdEffectBase() override;

    // The removed pieces, last on the board first; the excluded ones stay. Announces nothing:
    // the caller does.
    CVector<SP<GenericSwitcher::BoardObjectFacet>>
    RemoveItems(unsigned int typeId, const CVector<SP<GenericSwitcher::MatchableFacet>>& excluded);
    CVector<SP<GenericSwitcher::BoardObjectFacet>> RemoveItems(unsigned int typeId);

    // 721 to 726 count as 1 to 6; any other kind as itself.
    static unsigned int FoldTypeId(unsigned int typeId);

protected:
    Robotlegs::ServiceLocator& locator;
    GenericSwitcher::IBoardModel* board;
};
