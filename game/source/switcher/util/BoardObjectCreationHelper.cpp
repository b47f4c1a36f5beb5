/*
 * Makes board objects from entity ids for effects that replace pieces. Create does the making and
 * remembers each id that failed, so one helper logs a bad id once and then answers null for it
 * quietly. Crack builds on Create to swap a craftable piece for its product on the same tile.
 * Callers must be ready for a null result from both.
 */
#include "switcher/util/BoardObjectCreationHelper.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/EntityDescription.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/EntityDescriptionsModel.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/facet/CraftableFacet.h"

BoardObjectCreationHelper::BoardObjectCreationHelper(Robotlegs::ServiceLocator& locator, const char* effectName)
    : factory(locator.Resolve<GenericSwitcher::IBoardObjectFactory>())
    , descriptions(locator.Resolve<GenericSwitcher::EntityDescriptionsModel>())
    , effectName(effectName)
{
}

SP<GenericSwitcher::BoardObjectFacet> BoardObjectCreationHelper::Create(unsigned int typeId,
                                                                        const GenericSwitcher::TileCoordinates& tile)
{
    // An id that failed is not tried again for as long as this helper lives, even if its
    // description turns up later.
    for (unsigned int kind : failed)
    {
        if (kind == typeId)
            return SP<GenericSwitcher::BoardObjectFacet>();
    }
    SP<GenericSwitcher::BoardObjectFacet> object;
    // Asked first, so that a kind nobody describes is logged here once rather than by the
    // factory at every attempt.
    const bool described = descriptions == nullptr || !descriptions->GetEntityDescriptionByEntityId(typeId).IsNull();
    // Without a descriptions model the id counts as described, and the factory alone decides.
    if (factory != nullptr && described)
        object = factory->CreateBoardObject(typeId, tile);
    if (object.IsNull())
    {
        CLog::Error("%s: entity %u cannot be made; the piece it would replace stays", effectName, typeId);
        failed.PushBack(typeId);
    }
    return object;
}

// Null means that the board was left as it was, either because the product is itself an item
// target of the level or because it could not be made.
SP<GenericSwitcher::BoardObjectFacet>
BoardObjectCreationHelper::Crack(GenericSwitcher::IBoardModel& board,
                                 const GenericSwitcher::IItemTargetProgressModel* itemTargetProgress,
                                 const SP<GenericSwitcher::BoardObjectFacet>& object, const CraftableFacet& craftable)
{
    const unsigned int product = static_cast<unsigned int>(craftable.GetCraftableId());
    if (itemTargetProgress != nullptr && itemTargetProgress->HasItemTarget(product))
        return SP<GenericSwitcher::BoardObjectFacet>();
    // Made before the old piece is taken off, so that a failure leaves no hole in the board.
    const SP<GenericSwitcher::BoardObjectFacet> made = Create(product, object->GetTileCoordinates());
    if (made.IsNull())
        return made;
    board.RemoveBoardObject(object);
    board.AddBoardObject(made);
    return made;
}
