#pragma once
// Tells a matcher which pieces a match may be centred at, when asking piece by piece costs
// less than listing them all: a match's members are few beside the board.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class MatchableFacet;

class ITriggerTest
{
public:
    virtual ~ITriggerTest() {}

    // Whether a candidate stands in the cell of the piece, which is on the board and shares
    // its cell with no other piece.
    virtual bool IsAtCandidate(const MatchableFacet& matchable) const = 0;
    // Every candidate, for a search that cannot ask piece by piece.
    virtual void AppendCandidates(CVector<SP<MatchableFacet>>& out) const = 0;
};
} // namespace GenericSwitcher
