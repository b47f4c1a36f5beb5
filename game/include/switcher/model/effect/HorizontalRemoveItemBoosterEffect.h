#pragma once
// The tractor: goes along the chosen row, takes the pieces, cracks craftables, hits obstacles
// and knocks steal creatures out, then raises the crops of the rows above and below by one.

#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"
#include "switcher/util/BoardObjectCreationHelper.h"

#include <optional>

class StealFacet;

namespace GenericSwitcher
{
class BoardObjectFacet;
class DestructibleFacet;
class IItemTargetProgressModel;
} // namespace GenericSwitcher

class HorizontalRemoveItemBoosterEffect : public GenericSwitcher::ISelectableBoosterEffect,
                                          public AddBonusQuantityBaseEffect
{
public:
    explicit HorizontalRemoveItemBoosterEffect(Robotlegs::ServiceLocator& locator);

    bool IsInstantEffect() const override { return false; }
    // Without a tile, or with one off the board, nothing happens.
    void Apply(unsigned int boosterId) override;
    // Forgets the chosen row.
    void Cancel() override { selectedTile.reset(); }
    // Every tile.
    bool IsSelectedTileCoordinatesValid(const GenericSwitcher::TileCoordinates& tile,
                                        unsigned int boosterId) const override;
    void AddSelectedTileCoordinates(const GenericSwitcher::TileCoordinates& tile) override { selectedTile = tile; }
    bool NeedsMoreTileCoordinates() const override { return !selectedTile.has_value(); }
    void UpdateView(Robotlegs::View&) override {}

private:
    typedef CVector<SP<GenericSwitcher::BoardObjectFacet>> BoardObjects;

    void AffectObject(const SP<GenericSwitcher::BoardObjectFacet>& object);
    void RaiseRow(unsigned int row);

    unsigned int numberOfColumns;
    std::optional<GenericSwitcher::TileCoordinates> selectedTile;
    Robotlegs::ServiceLocator& locator;
    GenericSwitcher::IItemTargetProgressModel* itemTargetProgress;
    BoardObjectCreationHelper creator;
    BoardObjects collected;
    BoardObjects removed;
    CVector<SP<BonusAccumulatorFacet>> raised;
    CVector<SP<StealFacet>> knockedOut;
    CVector<SP<GenericSwitcher::DestructibleFacet>> damaged;
    BoardObjects dead;
    BoardObjects created;
    BoardObjects crafted;
};
