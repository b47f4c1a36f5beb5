#pragma once
// A T or L match raises by three every crop of the row and of the column through its trigger,
// the match's own crops among them.

#include "genericswitcher/effect/IMatchEffect.h"
#include "switcher/model/effect/AddBonusQuantityBaseEffect.h"

namespace GenericSwitcher
{
class SwappableFacet;
}

class AddBonusQuantityToHorizontalAndVerticalMatchEffect : public AddBonusQuantityBaseEffect,
                                                           public GenericSwitcher::IMatchEffect
{
public:
    explicit AddBonusQuantityToHorizontalAndVerticalMatchEffect(Robotlegs::ServiceLocator& locator);

    void Apply(const GenericSwitcher::Match& match) override;

private:
    // The piece in the cell: the board's, or the match's own, which the board has already taken
    // off when the effect runs.
    void AppendSwappableAt(unsigned int column, unsigned int row, const GenericSwitcher::Match& match,
                           CVector<SP<GenericSwitcher::SwappableFacet>>& swappables) const;

    unsigned int numberOfColumns;
    unsigned int numberOfRows;
};
