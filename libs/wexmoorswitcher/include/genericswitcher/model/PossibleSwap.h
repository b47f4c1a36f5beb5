#pragma once
// A swap that would make a match: the piece that moves, the neighbour it changes place with,
// and the match it would make.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class Match;
class MatchableFacet;
class SwappableFacet;

class PossibleSwap
{
public:
    // Every board lists its swaps into swap objects of its own, made again for each level.
    typedef void SPPooledBlocks;

    // Makes the match of a swap it found, when the match is first asked for.
    class IMatchSource
    {
    public:
        virtual ~IMatchSource() {}
        // spare, when not empty, is held by nobody else and may be filled and returned.
        virtual SP<Match> BuildMatch(const PossibleSwap& swap, const SP<Match>& spare) = 0;
    };

    PossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour, const SP<Match>& match);
    ~PossibleSwap();

    const SP<SwappableFacet>& GetSwappable() const { return swappable; }
    const SP<SwappableFacet>& GetNeighbour() const { return neighbour; }
    // The board makes it when it is first asked for, from the board as it was found; asked
    // after the board changed, it is empty.
    const SP<Match>& GetMatch() const;

    // For the board that reuses its swaps: a found swap with its match made, or without one
    // that the source makes later.
    void Reset(const SP<SwappableFacet>& newSwappable, const SP<SwappableFacet>& newNeighbour,
               const SP<MatchableFacet>& newMoved, const SP<Match>& made, IMatchSource* newSource,
               unsigned long long newFoundAt);
    // Lets go of the pieces; the match object stays to be filled again.
    void Release();
    // The source is going away: a match not yet made stays empty.
    void Detach() { source = nullptr; }
    // Whether the source is still to make the match.
    bool IsMatchPending() const { return source != nullptr; }
    // For the source making several matches at once: the storage of the last match when
    // nobody else holds it (the swap then has none), and the match made.
    SP<Match> TakeSpareMatch() const;
    void SetMadeMatch(const SP<Match>& made) const;
    // The matchable that moves with the swappable.
    const SP<MatchableFacet>& GetMovedMatchable() const { return moved; }
    // The source's count of changes when the swap was found.
    unsigned long long GetFoundAt() const { return foundAt; }

private:
    SP<SwappableFacet> swappable;
    SP<SwappableFacet> neighbour;
    SP<MatchableFacet> moved;
    mutable SP<Match> match;
    mutable IMatchSource* source;
    unsigned long long foundAt;
};
} // namespace GenericSwitcher
