#pragma once
// A swap that would make a match: the piece that moves, the neighbour it changes place with,
// and the match it would make.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class Match;
class SwappableFacet;

class PossibleSwap
{
public:
    PossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour, const SP<Match>& match)
        : swappable(swappable), neighbour(neighbour), match(match)
    {
    }

    const SP<SwappableFacet>& GetSwappable() const { return swappable; }
    const SP<SwappableFacet>& GetNeighbour() const { return neighbour; }
    const SP<Match>& GetMatch() const { return match; }

private:
    SP<SwappableFacet> swappable;
    SP<SwappableFacet> neighbour;
    SP<Match> match;
};
} // namespace GenericSwitcher
