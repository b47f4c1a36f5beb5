/*
 * Holds the pieces of one match and the piece that triggered it, and measures how far they spread
 * over the board. A match can be used again: Reset copies in new contents, while StartFilling
 * empties it and hands out its own list to be filled in place.
 */
#include "genericswitcher/model/matcher/Match.h"

#include "genericswitcher/model/facet/MatchableFacet.h"

namespace GenericSwitcher
{
Match::Match(const CVector<SP<MatchableFacet>>& matchables, const SP<MatchableFacet>& trigger) : trigger(trigger)
{
    this->matchables = matchables;
}

Match::~Match() {}

void Match::Reset(const CVector<SP<MatchableFacet>>& newMatchables, const SP<MatchableFacet>& newTrigger)
{
    // Cleared slots keep their pieces, so every slot past the new ones is emptied.
    for (int i = newMatchables.GetSize(); i < matchables.GetSize(); ++i)
        matchables[i] = SP<MatchableFacet>();
    matchables.Resize(newMatchables.GetSize());
    for (int i = 0; i < newMatchables.GetSize(); ++i)
        matchables[i] = newMatchables[i];
    trigger = newTrigger;
}

// The trigger is emptied too, so until one is set the first piece added stands in for it.
CVector<SP<MatchableFacet>>& Match::StartFilling()
{
    // Cleared slots keep their pieces, so each is emptied first.
    for (SP<MatchableFacet>& matchable : matchables)
        matchable = SP<MatchableFacet>();
    matchables.Clear();
    trigger = SP<MatchableFacet>();
    return matchables;
}

const CVector<SP<MatchableFacet>>& Match::GetMatchables() const { return matchables; }

// Falls back to the first piece when no trigger is set, and is null only if there are no pieces
// either.
SP<MatchableFacet> Match::GetTriggerMatchable() const
{
    if (trigger || matchables.GetSize() == 0)
        return trigger;
    return matchables[0];
}

// Gives direct access to the stored trigger, without that fallback, so the pointer it leads to may
// be null.
SP<MatchableFacet>* Match::GetPointerToMatchableItem() { return &trigger; }

int Match::GetNumberOfMatchables() const { return matchables.GetSize(); }

// Measures the span of columns, not the number of pieces: columns 2, 3 and 5 give 5 - 2 + 1 = 4.
// The pieces must not be null.
unsigned int Match::GetWidth() const
{
    if (matchables.GetSize() == 0)
        return 0;
    unsigned int smallest = matchables[0]->GetTileCoordinates().GetColumn();
    unsigned int largest = smallest;
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        const unsigned int column = matchable->GetTileCoordinates().GetColumn();
        smallest = column < smallest ? column : smallest;
        largest = column > largest ? column : largest;
    }
    return largest - smallest + 1;
}

// Works like GetWidth, on rows: three pieces side by side have a height of 1.
unsigned int Match::GetHeight() const
{
    if (matchables.GetSize() == 0)
        return 0;
    unsigned int smallest = matchables[0]->GetTileCoordinates().GetRow();
    unsigned int largest = smallest;
    for (const SP<MatchableFacet>& matchable : matchables)
    {
        const unsigned int row = matchable->GetTileCoordinates().GetRow();
        smallest = row < smallest ? row : smallest;
        largest = row > largest ? row : largest;
    }
    return largest - smallest + 1;
}
} // namespace GenericSwitcher
