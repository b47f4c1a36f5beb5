#pragma once
// The remove-all booster: takes every unlocked piece of the tapped piece's kind, the tapped one
// too.

#include "core/base/SP.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/model/effect/RemoveAllItemsWithSameIdEffectBase.h"

class RemoveAllItemsWithSameIdBoosterEffect : public RemoveAllItemsWithSameIdEffectBase,
                                              public GenericSwitcher::ISelectableBoosterEffect
{
public:
    explicit RemoveAllItemsWithSameIdBoosterEffect(Robotlegs::ServiceLocator& locator);

    bool IsInstantEffect() const override { return false; }
    void Apply(unsigned int boosterId) override;
    void Cancel() override {}
    // Something unlocked in the cell that the booster acts on; never a cell off the board.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int boosterId) const override;
    void AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile) override;
    bool NeedsMoreTileCoordinates() const override { return selectedTile.IsNull(); }
    void UpdateView(Robotlegs::View&) override {}

private:
    SP<GenericSwitcher::TileCoordinates> selectedTile;
};
