#pragma once
// Which tapped cells a selectable booster accepts: those with an object the booster affects.

#include "core/base/SP.h"

#include <functional>

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class TileCoordinates;
} // namespace GenericSwitcher

class BoosterTargetHelper
{
public:
    // Some object in the cell is affected by the booster and passes accept; a null board or a
    // cell off the board has none.
    static bool HasAffectedObject(GenericSwitcher::IBoardModel* board, const GenericSwitcher::TileCoordinates& tile,
                                  unsigned int boosterId,
                                  const std::function<bool(const SP<GenericSwitcher::BoardObjectFacet>&)>& accept);
};
