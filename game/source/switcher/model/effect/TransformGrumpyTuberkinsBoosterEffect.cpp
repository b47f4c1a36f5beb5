/*
 * Turns every grumpy object on the board into the crop named by its own transformation map. CropOf
 * decides for one object and returns 0 when there is nothing to turn it into; HasSomethingToActOn
 * and Apply both rely on it, so they agree on what qualifies. Apply swaps the objects one at a
 * time and reports them together in one event.
 */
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
    // Both ends are included, so the type ids 7, 8, 9, 10, 11 and 12 count as grumpy.
    for (unsigned int kind = 7; kind <= 12; ++kind)
        grumpyKinds.PushBack(kind);
}

// An object needs both a grumpy type id and a transformer with a non-empty map. Any gap along that
// chain gives 0, which callers read as leave it alone.
unsigned int TransformGrumpyTuberkinsBoosterEffect::CropOf(const SP<BoardObjectFacet>& object) const
{
    bool grumpy = false;
    for (unsigned int kind : grumpyKinds)
        grumpy = grumpy || object->GetTypeId() == kind;
    const SP<GenericSwitcher::TransformerFacet> transformer =
        GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, GenericSwitcher::TransformerFacet>(
            object);
    if (!grumpy || transformer.IsNull())
        return 0;
    const SP<GenericSwitcher::TransformerComponentDescription>& description =
        transformer->GetTransformerComponent()->GetDescription();
    if (description.IsNull() || description->GetDescriptionDTO().IsNull() ||
        description->GetDescriptionDTO()->GetTransformationMap().GetSize() == 0)
        return 0;
    // Only the first entry of the map is used, and its key, not its value, is the crop id. The key
    // is signed, so a negative one is turned into 0 here instead of wrapping to a huge unsigned
    // id.
    const int crop = description->GetDescriptionDTO()->GetTransformationMap().GetEntry(0).key;
    return crop > 0 ? static_cast<unsigned int>(crop) : 0;
}

bool TransformGrumpyTuberkinsBoosterEffect::HasSomethingToActOn() const
{
    if (board == nullptr)
        return false;
    for (const SP<BoardObjectFacet>& object : board->GetBoardObjects())
    {
        if (CropOf(object) != 0)
            return true;
    }
    return false;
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
        const unsigned int crop = CropOf(object);
        const SP<BoardObjectFacet> made =
            crop != 0 ? creator.Create(crop, object->GetTileCoordinates()) : SP<BoardObjectFacet>();
        // Covers both an object that does not qualify and a creation that failed. The old object
        // is still on the board at this point, so a failure leaves the tile as it was.
        if (made.IsNull())
            continue;
        // Ids and new objects are pushed once each per swap, so replaced and created stay the same
        // length and in the same order.
        replaced.PushBack(object->GetInstanceId());
        board->RemoveBoardObject(object);
        board->AddBoardObject(made);
        created.PushBack(made);
    }
    if (created.GetSize() > 0)
        dispatcher->DispatchEvent(GenericSwitcher::BoardObjectsTransformedEvent(
            GenericSwitcher::BoardObjectsTransformedEvent::TRANSFORMED, created, replaced));
}
