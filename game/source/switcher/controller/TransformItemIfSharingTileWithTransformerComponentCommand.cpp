#include "switcher/controller/TransformItemIfSharingTileWithTransformerComponentCommand.h"

#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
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
    const CVector<SP<BonusQuantityModifierFacet>> modifiers =
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<GenericSwitcher::BoardObjectFacet, BonusQuantityModifierFacet>(
            board->GetBoardObjects());
    if (modifiers.GetSize() == 0)
        return;
    const CVector<SP<GenericSwitcher::TransformerFacet>> transformers =
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<BonusQuantityModifierFacet, GenericSwitcher::TransformerFacet>(
            modifiers);
    transformHelper->CheckForAndExecuteTransformationsIfTransformationsExist(transformers);
}
