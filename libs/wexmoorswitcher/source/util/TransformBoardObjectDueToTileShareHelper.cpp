/*
 * Replaces board objects that share a cell with a transformer, using the transformer's map from
 * object type to new type. The work has two phases: Collect looks at each transformer's cell and
 * records the replacements in a pending set, and Execute then applies the set to the board and
 * sends one event. Since no change happens in the first phase, each transformer sees the board as
 * it was at the start.
 */
#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/board/VisitBoardObjectsAt.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
namespace
{
// Gives null if the component or a link on the way to the map is missing; Collect then skips that
// transformer.
const TransformerComponentDescriptionDTO::TransformationMap* GetMapOf(const TransformerComponent* component)
{
    if (component == nullptr || component->GetDescription().IsNull() ||
        component->GetDescription()->GetDescriptionDTO().IsNull())
        return nullptr;
    return &component->GetDescription()->GetDescriptionDTO()->GetTransformationMap();
}

// Compares the underlying entities and not the pointers, because separate facets can refer to one
// entity.
bool IsListed(const CVector<SP<BoardObjectFacet>>& list, const BoardObjectFacet& object)
{
    for (const SP<BoardObjectFacet>& entry : list)
    {
        if (entry->ReferencesSameEntityAs(object))
            return true;
    }
    return false;
}
} // namespace

TransformBoardObjectDueToTileShareHelper::TransformBoardObjectDueToTileShareHelper(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator), board(locator.Resolve<IBoardModel>()), factory(locator.Resolve<IBoardObjectFactory>())
{
}

void TransformBoardObjectDueToTileShareHelper::CheckForAndExecuteTransformationsIfTransformationsExist(
    const CVector<SP<TransformerFacet>>& transformers)
{
    if (!CanTransform())
        return;
    // Shared by all transformers of the call, so that the duplicate check reaches across them.
    SPending pending;
    for (const SP<TransformerFacet>& transformer : transformers)
        Collect(transformer->GetTransformerComponent().Get(), transformer->GetTileCoordinates(), pending);
    Execute(pending);
}

// Has to pass before Collect and Execute run, as both use the two pointers without testing them.
bool TransformBoardObjectDueToTileShareHelper::CanTransform() const
{
    if (board != nullptr && factory != nullptr)
        return true;
    CLog::Error("TransformBoardObjectDueToTileShareHelper: no board or no factory; nothing is transformed");
    return false;
}

void TransformBoardObjectDueToTileShareHelper::Collect(const TransformerComponent* component,
                                                       const TileCoordinates& cell, SPending& pending)
{
    const TransformerComponentDescriptionDTO::TransformationMap* map = GetMapOf(component);
    if (map == nullptr)
        return;
    const auto consider = [&](const SP<BoardObjectFacet>& object)
    {
        // With a map of 3 to 8, an object of type 3 becomes type 8 and one of type 4 is ignored.
        // If two transformers cover the object, the earlier one in the list sets the target.
        const int* targetType = map->Get(static_cast<int>(object->GetTypeId()));
        // An object is replaced once, even when two transformers share its cell.
        if (targetType == nullptr || IsListed(pending.toRemove, *object))
            return;
        const SP<BoardObjectFacet> replacement =
            factory->CreateBoardObject(static_cast<unsigned int>(*targetType), cell);
        // Nothing is recorded on failure, so a later transformer on the same cell can still
        // replace the object.
        if (replacement.IsNull())
        {
            CLog::Error("TransformBoardObjectDueToTileShareHelper: type %d cannot be made; type %u stays", *targetType,
                        object->GetTypeId());
            return;
        }
        // The three lists are extended together, and only here, so one index refers to the same
        // replacement in each.
        pending.toRemove.PushBack(object);
        pending.created.PushBack(replacement);
        pending.replacedInstanceIds.PushBack(object->GetInstanceId());
    };
    // The board changes only after the walk, and a replacement is not on it yet.
    VisitBoardObjectsAt(*board, cell.GetColumn(), cell.GetRow(), consider);
}

// Takes all old objects off before any new one is added, so a replacement does not share its cell
// with the object it stands in for. The event comes last, when the board is complete.
void TransformBoardObjectDueToTileShareHelper::Execute(SPending& pending)
{
    for (const SP<BoardObjectFacet>& object : pending.toRemove)
        board->RemoveBoardObject(object);
    for (const SP<BoardObjectFacet>& object : pending.created)
        board->AddBoardObject(object);
    if (pending.created.GetSize() > 0)
        Dispatch(BoardObjectsTransformedEvent(BoardObjectsTransformedEvent::TRANSFORMED, pending.created,
                                              pending.replacedInstanceIds));
}
} // namespace GenericSwitcher
