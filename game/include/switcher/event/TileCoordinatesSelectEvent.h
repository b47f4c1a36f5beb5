#pragma once
// A tile was proposed to the selected booster, by the player's tap or by the game as the booster
// was chosen, or a tapped one was refused by it.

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
    // The tapped tile is none the booster takes: whatever it had been given is dropped.
    static constexpr CStringId TILE_REFUSED{"TileCoordinatesSelectEvent::TILE_REFUSED"};

    TileCoordinatesSelectEvent(const CStringId& type, const SP<GenericSwitcher::TileCoordinates>& tileCoordinates,
                               bool byPlayer = true)
        : Flash::Event(type), tileCoordinates(tileCoordinates), byPlayer(byPlayer)
    {
    }

    SP<GenericSwitcher::TileCoordinates> tileCoordinates;
    // False for the cell the game proposes itself.
    bool byPlayer;
};
