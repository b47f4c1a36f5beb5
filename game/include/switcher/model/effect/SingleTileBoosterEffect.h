#pragma once
// The part of a selectable booster that acts on one tapped cell: it keeps the cell and wants no
// more once it has one; cancelling forgets the cell, and there is nothing to show before it is
// applied.

#include "core/base/SP.h"
#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/entity/TileCoordinates.h"

class SingleTileBoosterEffect : public GenericSwitcher::ISelectableBoosterEffect
{
public:
    bool IsInstantEffect() const override { return false; }
    void Cancel() override { selectedTile = SP<GenericSwitcher::TileCoordinates>(); }
    void AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile) override
    {
        selectedTile = MakeSP<GenericSwitcher::TileCoordinates>(tile);
    }
    bool NeedsMoreTileCoordinates() const override { return selectedTile.IsNull(); }
    void UpdateView(Robotlegs::View&) override {}

protected:
    SP<GenericSwitcher::TileCoordinates> selectedTile;
};
