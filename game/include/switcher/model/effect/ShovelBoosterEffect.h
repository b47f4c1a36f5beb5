#pragma once
// The shovel: digs one cell. It hits an obstacle, cracks a craftable, knocks a steal creature
// out, or takes the piece and counts it for its target; where a tile share locks the cell, it
// digs the tile share.

#include "core/base/SP.h"
#include "robotlegs/Actor.h"
#include "switcher/model/effect/SingleTileBoosterEffect.h"
#include "switcher/util/BoardObjectCreationHelper.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class IItemTargetProgressModel;
} // namespace GenericSwitcher

class ShovelBoosterEffect : public Robotlegs::Actor, public SingleTileBoosterEffect
{
public:
    explicit ShovelBoosterEffect(Robotlegs::ServiceLocator& locator);

    void Apply(unsigned int boosterId) override;
    // Something in the cell the booster acts on, and no knocked-out creature; never a cell off
    // the board.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int boosterId) const override;

private:
    SP<GenericSwitcher::BoardObjectFacet> AffectedObjectAt(const GenericSwitcher::TileCoordinates& tile);
    void Dig(const SP<GenericSwitcher::BoardObjectFacet>& object);

    GenericSwitcher::IBoardModel* board;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
    BoardObjectCreationHelper creator;
};
