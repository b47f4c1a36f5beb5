/*
 * Describes a swap of two neighbouring pieces and the match it makes, which can be built on first
 * request. Reset stores either a finished match or a source to build one; GetMatch asks that
 * source once and keeps the result. Match objects are reused where nobody else holds them.
 */
#include "genericswitcher/model/PossibleSwap.h"

#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
PossibleSwap::PossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour,
                           const SP<Match>& match)
    : swappable(swappable), neighbour(neighbour), match(match), source(nullptr), foundAt(0)
{
}

PossibleSwap::~PossibleSwap() {}

const SP<Match>& PossibleSwap::GetMatch() const
{
    if (source == nullptr)
        return match;
    IMatchSource* const maker = source;
    // Cleared before the build, so a call to GetMatch from inside BuildMatch returns at once
    // instead of building again.
    source = nullptr;
    const SP<Match> spare = TakeSpareMatch();
    match = maker->BuildMatch(*this, spare);
    return match;
}

SP<Match> PossibleSwap::TakeSpareMatch() const
{
    SP<Match> spare;
    // A count of 1 means that only this swap holds the match, so it can be rebuilt without
    // changing it for others.
    if (!match.IsNull() && match.GetReferenceCount() == 1)
        spare = match;
    match = SP<Match>();
    return spare;
}

// Dropping the source keeps a later GetMatch from replacing the match given here.
void PossibleSwap::SetMadeMatch(const SP<Match>& made) const
{
    source = nullptr;
    match = made;
}

void PossibleSwap::Reset(const SP<SwappableFacet>& newSwappable, const SP<SwappableFacet>& newNeighbour,
                         const SP<MatchableFacet>& newMoved, const SP<Match>& made, IMatchSource* newSource,
                         unsigned long long newFoundAt)
{
    swappable = newSwappable;
    neighbour = newNeighbour;
    moved = newMoved;
    foundAt = newFoundAt;
    // A finished match wins over the source, which is then ignored.
    if (!made.IsNull())
    {
        match = made;
        source = nullptr;
        return;
    }
    source = newSource;
    // The match object is kept for the next build; its pieces go now.
    if (!match.IsNull() && match->GetNumberOfMatchables() > 0 && match.GetReferenceCount() == 1)
        match->Reset(CVector<SP<MatchableFacet>>(), SP<MatchableFacet>());
    else if (!match.IsNull() && match.GetReferenceCount() > 1)
        match = SP<Match>();
}

// Lets go of both pieces and the source, but may keep an emptied match object for reuse.
void PossibleSwap::Release()
{
    Reset(SP<SwappableFacet>(), SP<SwappableFacet>(), SP<MatchableFacet>(), SP<Match>(), nullptr, 0);
}
} // namespace GenericSwitcher
