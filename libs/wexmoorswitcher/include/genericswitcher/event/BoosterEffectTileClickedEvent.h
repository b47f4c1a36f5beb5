#pragma once
// The player tapped a cell while a selectable booster waits for cells.

#include "genericswitcher/entity/TileCoordinates.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class BoosterEffectTileClickedEvent : public Flash::Event
{
public:
    static constexpr CStringId TILE_CLICKED{"GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED"};

    BoosterEffectTileClickedEvent(const CStringId& type, const TileCoordinates& tile) : Flash::Event(type), tile(tile)
    {
    }

    TileCoordinates tile;
};
} // namespace GenericSwitcher
