#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"

namespace
{
bool HoldSameEntities(const CVector<SP<GenericSwitcher::TransformerFacet>>& transformers,
                      const CVector<SP<BonusQuantityModifierFacet>>& modifiers)
{
    if (transformers.GetSize() != modifiers.GetSize())
        return false;
    for (int i = 0; i < transformers.GetSize(); ++i)
    {
        if (transformers[i]->GetOwnEntity() != modifiers[i]->GetOwnEntity())
            return false;
    }
    return true;
}
} // namespace

TransformItemIfSharingTileWithTransformerComponentCommand::TransformItemIfSharingTileWithTransformerComponentCommand(
    Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , transformHelper(locator.Resolve<GenericSwitcher::TransformBoardObjectDueToTileShareHelper>())
{
}

void TransformItemIfSharingTileWithTransformerComponentCommand::Execute()
{
    if (board == nullptr || transformHelper == nullptr)
        return;
    // The level keeps the list, in the board objects' order; most levels have no modifier, and
    // asking every piece on each pass cost more than the check itself.
    const CVector<SP<BonusQuantityModifierFacet>>& modifiers =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<BonusQuantityModifierFacet>();
    if (modifiers.GetSize() == 0)
        return;
    // Usually every transformer is a modifier and the other way round: the level's kept list of
    // transformers is then the same objects in the same order, and no list is made.
    const CVector<SP<GenericSwitcher::TransformerFacet>>& kept =
        board->GetFacetManager().GetFacetTypeInstancesNonConst<GenericSwitcher::TransformerFacet>();
    if (HoldSameEntities(kept, modifiers))
    {
        transformHelper->CheckForAndExecuteTransformationsIfTransformationsExist(kept);
        return;
    }
    const CVector<SP<GenericSwitcher::TransformerFacet>> transformers =
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<BonusQuantityModifierFacet, GenericSwitcher::TransformerFacet>(
            modifiers);
    transformHelper->CheckForAndExecuteTransformationsIfTransformationsExist(transformers);
}
