#pragma once
// Makes the board objects an effect puts on the board. A kind without a description makes
// nothing: the effect logs it once and leaves the piece it would have replaced, so nothing
// empty ever goes onto the board.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

class CraftableFacet;

namespace GenericSwitcher
{
class BoardObjectFacet;
class EntityDescriptionsModel;
class IBoardModel;
class IBoardObjectFactory;
class IItemTargetProgressModel;
class TileCoordinates;
} // namespace GenericSwitcher

namespace Robotlegs
{
class ServiceLocator;
}

class BoardObjectCreationHelper
{
public:
    // Resolves the level's factory and entity descriptions. The name is the effect's, for the
    // log, and must outlive the helper.
    BoardObjectCreationHelper(Robotlegs::ServiceLocator& locator, const char* effectName);

    // A new object of the kind in the cell, not yet on the board; empty when the kind cannot be
    // made, which is logged the first time only.
    SP<GenericSwitcher::BoardObjectFacet> Create(unsigned int typeId, const GenericSwitcher::TileCoordinates& tile);
    // Cracks the craftable object: its product takes its place on the board and is returned.
    // Empty, with the board unchanged, while the product is an item target of the level or when
    // it cannot be made.
    SP<GenericSwitcher::BoardObjectFacet> Crack(GenericSwitcher::IBoardModel& board,
                                                const GenericSwitcher::IItemTargetProgressModel* itemTargetProgress,
                                                const SP<GenericSwitcher::BoardObjectFacet>& object,
                                                const CraftableFacet& craftable);

private:
    GenericSwitcher::IBoardObjectFactory* factory;
    GenericSwitcher::EntityDescriptionsModel* descriptions;
    const char* effectName;
    // Kinds that could not be made; the factory is not asked again.
    CVector<unsigned int> failed;
};
