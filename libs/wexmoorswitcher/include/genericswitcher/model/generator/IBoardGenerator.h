#pragma once
// Decides which objects the board gets: the fill at the start of a level, and each object a
// spawner brings in during play.

#include "core/base/SP.h"

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;

class IBoardGenerator
{
public:
    virtual ~IBoardGenerator() {}

    // Once per game preparation, before the board is filled.
    virtual void Initialize() = 0;
    // Fills the board's free cells; false when the board cannot be made.
    virtual bool Generate(IBoardModel& board) = 0;
    // A new object, not yet on the board; empty when none can be made.
    virtual SP<BoardObjectFacet> CreateSpawnedBoardObject(IBoardModel& board) = 0;
    virtual bool IsBoardInitialized() const = 0;
};
} // namespace GenericSwitcher
