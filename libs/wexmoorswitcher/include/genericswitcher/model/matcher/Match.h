#pragma once
// One match found on the board: its pieces in the order they were found (one straight run, or
// two runs sharing a piece) and the piece at which its effects are centred.

#include "core/base/SP.h"
#include "core/containers/CStaticVector.h"
#include "core/containers/CVector.h"

namespace GenericSwitcher
{
class MatchableFacet;

class Match
{
public:
    // Made and let go several times a move, by the matcher and the hint.
    typedef void SPPooledBlocks;

    // trigger may be empty.
    Match(const CVector<SP<MatchableFacet>>& matchables, const SP<MatchableFacet>& trigger);
    virtual ~Match();

    // Takes new pieces into the storage it has, so that a kept match is filled again without
    // allocating.
    void Reset(const CVector<SP<MatchableFacet>>& newMatchables, const SP<MatchableFacet>& newTrigger);
    // Lets go of the pieces and the trigger and hands out the emptied list, for a search to
    // fill in place instead of copying a list of its own; the trigger is set after.
    CVector<SP<MatchableFacet>>& StartFilling();
    void SetTrigger(const SP<MatchableFacet>& newTrigger) { trigger = newTrigger; }

    virtual const CVector<SP<MatchableFacet>>& GetMatchables() const;
    // The trigger when set, else the first piece; empty only for a match without pieces.
    virtual SP<MatchableFacet> GetTriggerMatchable() const;
    // Lets a transformation replace the trigger.
    virtual SP<MatchableFacet>* GetPointerToMatchableItem();
    virtual int GetNumberOfMatchables() const;
    // Columns spanned, from the leftmost piece to the rightmost; 0 without pieces.
    virtual unsigned int GetWidth() const;
    // Rows spanned, from the top piece to the bottom one; 0 without pieces.
    virtual unsigned int GetHeight() const;

private:
    // A match is at most a row and a column of its board; that of every board the game plays
    // fits inline, so a match's pieces come with its pooled block.
    CStaticVector<SP<MatchableFacet>, 24> matchables;
    SP<MatchableFacet> trigger;
};
} // namespace GenericSwitcher
