#include "switcher/model/effect/TransformGrumpyTuberkinsBoosterEffect.h"

#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

using GenericSwitcher::BoardObjectFacet;

TransformGrumpyTuberkinsBoosterEffect::TransformGrumpyTuberkinsBoosterEffect(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , board(locator.Resolve<GenericSwitcher::IBoardModel>())
    , creator(locator, "TransformGrumpyTuberkinsBoosterEffect")
    , random(locator.Resolve<GenericSwitcher::RandomNumbersModel>())
{
    for (unsigned int kind = 7; kind <= 12; ++kind)
        grumpyKinds.PushBack(kind);
}

void TransformGrumpyTuberkinsBoosterEffect::Apply(unsigned int)
{
    if (board == nullptr || dispatcher == nullptr)
        return;
    CVector<SP<BoardObjectFacet>> created;
    CVector<unsigned int> replaced;
    // A copy: the board's list changes as crops are turned.
    const CVector<SP<BoardObjectFacet>> objects = board->GetBoardObjects();
    for (const SP<BoardObjectFacet>& object : objects)
    {
        bool grumpy = false;
        for (unsigned int kind : grumpyKinds)
            grumpy = grumpy || object->GetTypeId() == kind;
        const SP<GenericSwitcher::TransformerFacet> transformer =
            GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::TransformerFacet>(
                object);
        if (!grumpy || transformer.IsNull())
            continue;
        const SP<GenericSwitcher::TransformerComponentDescription>& description =
            transformer->GetTransformerComponent()->GetDescription();
        if (description.IsNull() || description->GetDescriptionDTO().IsNull() ||
            description->GetDescriptionDTO()->GetTransformationMap().GetSize() == 0)
            continue;
        const int crop = description->GetDescriptionDTO()->GetTransformationMap().GetEntry(0).key;
        const SP<BoardObjectFacet> made =
            crop > 0 ? creator.Create(static_cast<unsigned int>(crop), object->GetTileCoordinates())
                     : SP<BoardObjectFacet>();
        if (made.IsNull())
            continue;
        replaced.PushBack(object->GetInstanceId());
        board->RemoveBoardObject(object);
        board->AddBoardObject(made);
        created.PushBack(made);
    }
    if (created.GetSize() > 0)
        dispatcher->DispatchEvent(GenericSwitcher::BoardObjectsTransformedEvent(
            GenericSwitcher::BoardObjectsTransformedEvent::TRANSFORMED, created, replaced));
}
