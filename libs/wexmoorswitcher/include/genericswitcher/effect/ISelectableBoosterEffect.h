#pragma once
// A booster effect that is chosen first and then fed the cells the player taps until it has
// enough; it can be cancelled until it is used.

#include "genericswitcher/effect/IBoosterEffect.h"

namespace Robotlegs
{
class View;
}

namespace GenericSwitcher
{
class TileCoordinates;

class ISelectableBoosterEffect : public IBoosterEffect
{
public:
    bool IsSelectable() const override { return true; }

    virtual void Cancel() = 0;
    virtual bool IsSelectedTileCoordinatesValid(const TileCoordinates& tile, unsigned int boosterId) const = 0;
    virtual void AddSelectedTileCoordinates(const TileCoordinates& tile) = 0;
    virtual bool NeedsMoreTileCoordinates() const = 0;
    // For the level screen; the move engine does not call it.
    virtual void UpdateView(Robotlegs::View& view) = 0;
};
} // namespace GenericSwitcher
