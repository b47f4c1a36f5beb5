#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/facet/BonusQuantityModifierFacet.h"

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
    transformHelper->CheckForAndExecuteTransformationsOfTransformersAmong(modifiers);
}
