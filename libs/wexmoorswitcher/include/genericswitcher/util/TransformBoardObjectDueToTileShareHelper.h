#pragma once
// Objects that share a cell with a transformer, and whose type its map names, are replaced
// by objects of the mapped type.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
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

private:
    IBoardModel* board;
    IBoardObjectFactory* factory;
};
} // namespace GenericSwitcher
