#pragma once
// Objects that share a cell with a transformer, and whose type its map names, are replaced
// by objects of the mapped type.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/component/TransformerComponent.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class IBoardObjectFactory;
class TransformerFacet;

class TransformBoardObjectDueToTileShareHelper : public Robotlegs::Actor
{
public:
    // Takes the board and the factory from the locator.
    explicit TransformBoardObjectDueToTileShareHelper(Robotlegs::ServiceLocator& locator);

    // Replaces the mapped objects in the transformers' cells and announces all replacements
    // in one event; nothing happens, and nothing is announced, when none is mapped.
    void CheckForAndExecuteTransformationsIfTransformationsExist(const CVector<SP<TransformerFacet>>& transformers);
    // The same for those of the board objects that are transformers, in their order, without
    // making a transformer facet for each.
    template <typename T>
    void CheckForAndExecuteTransformationsOfTransformersAmong(const CVector<SP<T>>& objects)
    {
        if (!CanTransform())
            return;
        SPending pending;
        for (const SP<T>& object : objects)
        {
            const TransformerComponent* component =
                object->GetOwnEntity()->template PeekInterface<TransformerComponent>();
            if (component != nullptr)
                Collect(component, object->GetTileCoordinates(), pending);
        }
        Execute(pending);
    }

private:
    // The replacements found, made once the walk is over.
    struct SPending
    {
        CVector<SP<BoardObjectFacet>> toRemove;
        CVector<SP<BoardObjectFacet>> created;
        CVector<unsigned int> replacedInstanceIds;
    };

    bool CanTransform() const;
    void Collect(const TransformerComponent* component, const TileCoordinates& cell, SPending& pending);
    void Execute(SPending& pending);

    IBoardModel* board;
    IBoardObjectFactory* factory;
};
} // namespace GenericSwitcher
