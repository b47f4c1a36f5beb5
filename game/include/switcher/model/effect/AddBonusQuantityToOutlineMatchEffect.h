#pragma once
// A match raises by one every crop orthogonally next to it: each once, never a crop of the
// match itself.

#include "genericswitcher/effect/IMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

namespace GenericSwitcher
{
class BoardCellIndex;
class Entity;
class MatchableFacet;
} // namespace GenericSwitcher

class AddBonusQuantityToOutlineMatchEffect : public AddBonusQuantityBaseEffect, public GenericSwitcher::IMatchEffect
{
public:
    explicit AddBonusQuantityToOutlineMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;

    // Fills the empty list with the crops next to the match, in the order first reached from
    // its pieces.
    void GetOutlineBonusAccumulators(const GenericSwitcher::Match& match,
                                     CVector<SP<BonusAccumulatorFacet>>& outline) const;

protected:
    // Raises the crops next to the match by the amount, each once, in order; the raised ones
    // are listed when asked, or whenever the cell index cannot answer.
    void RaiseOutline(const GenericSwitcher::Match& match, unsigned int amount, bool listRaised,
                      CVector<SP<BonusAccumulatorFacet>>& raised) const;
    // The crops next to the match as the cell index files them; false when it cannot answer.
    bool CollectOutlineCrops(const GenericSwitcher::Match& match, CropEntities& crops) const;
    // Appends the cell's crops that are neither listed nor pieces of the match, as the cell
    // index files them.
    static void AppendOutlineCrops(const GenericSwitcher::BoardCellIndex& index, unsigned int column, unsigned int row,
                                   const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables, CropEntities& crops);
    // The same from the board's lists while the cell index cannot answer, as new facets.
    void PushBonusAccumulators(unsigned int column, unsigned int row,
                               const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
                               CVector<SP<BonusAccumulatorFacet>>& outline) const;
    // Whether the entity is neither one of the match's pieces nor already in the outline.
    static bool ShouldBeAddedToOutLineItems(const GenericSwitcher::Entity* entity,
                                            const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
                                            const CVector<SP<BonusAccumulatorFacet>>& outline);
};
