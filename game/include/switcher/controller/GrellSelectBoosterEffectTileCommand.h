#pragma once
// Offers a tile to the selected booster's effects; the first that accepts it keeps it, and the
// selection is announced. A tapped tile of the board that none accepts is refused: the effects
// drop the tile they had, and the refusal is announced. On selection the booster is offered a
// tile near the middle of the board at once.

#include "genericswitcher/entity/TileCoordinates.h"
#include "robotlegs/Command.h"

namespace GenericSwitcher
{
class BoosterEffectTileClickedEvent;
class IBoardModel;
class SwitcherBoostersModel;
} // namespace GenericSwitcher

class GrellSelectBoosterEffectTileCommand : public Robotlegs::Command
{
public:
    GrellSelectBoosterEffectTileCommand(Robotlegs::ServiceLocator& locator,
                                        const GenericSwitcher::BoosterEffectTileClickedEvent& event,
                                        bool initialSelection);

    void Execute() override;

    bool IsTileValidForBooster(const GenericSwitcher::TileCoordinates& tile);
    void RefuseTile(const GenericSwitcher::TileCoordinates& tile);
    bool IsSwappableOnTile(const GenericSwitcher::TileCoordinates& tile);
    void SetBoosterInitialSelection();

private:
    GenericSwitcher::TileCoordinates tile;
    GenericSwitcher::SwitcherBoostersModel* boostersModel;
    GenericSwitcher::IBoardModel* board;
    bool initialSelection;
};
