#pragma once
// Decides which matchables form matches. It sees only a list of matchables and the board
// size; the board chooses which matchables may match and which may trigger.

#include "core/base/SP.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class Match;
class MatchableFacet;

class IMatcher
{
public:
    virtual ~IMatcher() {}

    // Every match of the matchables; no matchable is in two matches of one result.
    virtual CVector<SP<Match>> GetMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                                          const CVector<SP<MatchableFacet>>& matchables,
                                          const CVector<SP<MatchableFacet>>& triggerCandidates) = 0;
    // The match the item makes where it stands now, or empty.
    virtual SP<Match> GetMatchForItem(const SP<MatchableFacet>& item, unsigned int numberOfColumns,
                                      unsigned int numberOfRows, const CVector<SP<MatchableFacet>>& matchables,
                                      const CVector<SP<MatchableFacet>>& triggerCandidates) = 0;
    virtual bool HasMatches(unsigned int numberOfColumns, unsigned int numberOfRows,
                            const CVector<SP<MatchableFacet>>& matchables) = 0;
};
} // namespace GenericSwitcher
