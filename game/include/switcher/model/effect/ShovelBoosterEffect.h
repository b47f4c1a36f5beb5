#pragma once
// The shovel: digs one cell. It hits an obstacle, cracks a craftable, knocks a steal creature
// out, or takes the piece and counts it for its target; where a tile share locks the cell, it
// digs the tile share.

#include "core/base/SP.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "robotlegs/Actor.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class IItemTargetProgressModel;
} // namespace GenericSwitcher

class ShovelBoosterEffect : public Robotlegs::Actor, public GenericSwitcher::ISelectableBoosterEffect
{
public:
    explicit ShovelBoosterEffect(Robotlegs::ServiceLocator& locator);

    bool IsInstantEffect() const override { return false; }
    void Apply(unsigned int boosterId) override;
    void Cancel() override {}
    // Something in the cell the booster acts on, and no knocked-out creature; never a cell off
    // the board.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int boosterId) const override;
    void AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile) override;
    bool NeedsMoreTileCoordinates() const override { return selectedTile.IsNull(); }
    void UpdateView(Robotlegs::View&) override {}

private:
    SP<GenericSwitcher::BoardObjectFacet> AffectedObjectAt(const GenericSwitcher::TileCoordinates& tile);
    void Dig(const SP<GenericSwitcher::BoardObjectFacet>& object);

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
    BoardObjectCreationHelper creator;
    SP<GenericSwitcher::TileCoordinates> selectedTile;
};
