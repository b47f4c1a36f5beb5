#pragma once
// The remove-all booster: takes every unlocked piece of the tapped piece's kind, the tapped one
// too.

#include "switcher/model/effect/RemoveAllItemsWithSameIdEffectBase.h"
#include "switcher/model/effect/SingleTileBoosterEffect.h"

class RemoveAllItemsWithSameIdBoosterEffect : public RemoveAllItemsWithSameIdEffectBase, public SingleTileBoosterEffect
{
public:
    explicit RemoveAllItemsWithSameIdBoosterEffect(Robotlegs::ServiceLocator& locator);

    void Apply(unsigned int boosterId) override;
    // Something unlocked in the cell that the booster acts on; never a cell off the board.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int boosterId) const override;
};
