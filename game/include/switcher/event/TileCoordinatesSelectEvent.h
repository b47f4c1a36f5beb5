#pragma once
// A tile was proposed to the selected booster.

#include "core/base/SP.h"
#include "wexmoorcommon/flash/Event.h"

namespace GenericSwitcher
{
class TileCoordinates;
}

class TileCoordinatesSelectEvent : public Flash::Event
{
public:
    static constexpr CStringId TILE_SELECTED{"TileCoordinatesSelectEvent::TILE_SELECTED"};

    TileCoordinatesSelectEvent(const CStringId& type, const SP<GenericSwitcher::TileCoordinates>& tileCoordinates)
        : Flash::Event(type), tileCoordinates(tileCoordinates)
    {
    }

    SP<GenericSwitcher::TileCoordinates> tileCoordinates;
};
