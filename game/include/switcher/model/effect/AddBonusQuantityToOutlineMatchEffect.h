#pragma once
// A match raises by one every crop orthogonally next to it: each once, never a crop of the
// match itself.

#include "genericswitcher/effect/IMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

namespace GenericSwitcher
{
class MatchableFacet;
}

class AddBonusQuantityToOutlineMatchEffect : public AddBonusQuantityBaseEffect, public GenericSwitcher::IMatchEffect
{
public:
    explicit AddBonusQuantityToOutlineMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;

    // The crops next to the match, in the order first reached from its pieces.
    CVector<SP<BonusAccumulatorFacet>> GetOutlineBonusAccumulators(const GenericSwitcher::Match& match) const;

protected:
    void PushBonusAccumulators(unsigned int column, unsigned int row,
                               const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
                               CVector<SP<BonusAccumulatorFacet>>& outline) const;
    static bool ShouldBeAddedToOutLineItems(const BonusAccumulatorFacet& accumulator,
                                            const CVector<SP<GenericSwitcher::MatchableFacet>>& matchables,
                                            const CVector<SP<BonusAccumulatorFacet>>& outline);
};
