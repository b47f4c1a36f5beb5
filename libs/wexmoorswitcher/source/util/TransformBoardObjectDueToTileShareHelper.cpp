#include "genericswitcher/util/TransformBoardObjectDueToTileShareHelper.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "genericswitcher/model/component/TransformerComponentDescription.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/TransformerFacet.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
namespace
{
const TransformerComponentDescriptionDTO::TransformationMap* GetMapOf(const TransformerFacet& transformer)
{
    const SP<TransformerComponent>& component = transformer.GetTransformerComponent();
    if (component.IsNull() || component->GetDescription().IsNull() ||
        component->GetDescription()->GetDescriptionDTO().IsNull())
        return nullptr;
    return &component->GetDescription()->GetDescriptionDTO()->GetTransformationMap();
}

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
    if (board == nullptr || factory == nullptr)
    {
        CLog::Error("TransformBoardObjectDueToTileShareHelper: no board or no factory; nothing is transformed");
        return;
    }
    CVector<SP<BoardObjectFacet>> toRemove;
    CVector<SP<BoardObjectFacet>> created;
    CVector<unsigned int> replacedInstanceIds;
    for (const SP<TransformerFacet>& transformer : transformers)
    {
        const TransformerComponentDescriptionDTO::TransformationMap* map = GetMapOf(*transformer);
        if (map == nullptr)
            continue;
        const TileCoordinates cell = transformer->GetTileCoordinates();
        const auto consider = [&](const SP<BoardObjectFacet>& object)
        {
            const int* targetType = map->Get(static_cast<int>(object->GetTypeId()));
            // An object is replaced once, even when two transformers share its cell.
            if (targetType == nullptr || IsListed(toRemove, *object))
                return;
            const SP<BoardObjectFacet> replacement =
                factory->CreateBoardObject(static_cast<unsigned int>(*targetType), cell);
            if (replacement.IsNull())
            {
                CLog::Error("TransformBoardObjectDueToTileShareHelper: type %d cannot be made; type %u stays",
                            *targetType, object->GetTypeId());
                return;
            }
            toRemove.PushBack(object);
            created.PushBack(replacement);
            replacedInstanceIds.PushBack(object->GetInstanceId());
        };
        // The cell's own entries when the index holds: the board changes only after the walk, and
        // a replacement is not on it yet.
        const BoardCellIndex& index = board->GetFacetManager().GetCellIndex();
        if (index.IsReliable())
        {
            for (int entry = index.GetFirstAt(cell.GetColumn(), cell.GetRow()); entry >= 0;
                 entry = index.GetNextAt(entry))
                consider(index.GetEntry(entry).boardObject);
            continue;
        }
        for (const SP<BoardObjectFacet>& object : board->GetBoardObjectsAtTilePosition(cell.GetColumn(), cell.GetRow()))
            consider(object);
    }
    for (const SP<BoardObjectFacet>& object : toRemove)
        board->RemoveBoardObject(object);
    for (const SP<BoardObjectFacet>& object : created)
        board->AddBoardObject(object);
    if (created.GetSize() > 0)
        Dispatch(BoardObjectsTransformedEvent(BoardObjectsTransformedEvent::TRANSFORMED, created, replacedInstanceIds));
}
} // namespace GenericSwitcher
