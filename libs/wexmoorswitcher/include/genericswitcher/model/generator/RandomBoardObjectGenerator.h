#pragma once
// Makes board objects by weighted random draws over a list of spawnable types, held between
// their minimum and maximum counts, and fills a board so that no match stands on it.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/generator/MinMaxSpawnBoardObjectHelper.h"

#include <memory>

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class IBoardObjectFactory;
class RandomNumbersModel;
class SpawnableBoardObject;

class RandomBoardObjectGenerator
{
public:
    // Tries to place one cell's object before the fill gives up.
    static const int MAX_ATTEMPTS_PER_CELL = 1000;
    // Redraws of a type at its maximum before the first type that is not is taken instead.
    static const int MAX_REDRAWS = 1000;

    // The factory and the random numbers are borrowed; the list is copied.
    RandomBoardObjectGenerator(IBoardObjectFactory* factory, const CVector<SP<const SpawnableBoardObject>>& spawnables,
                               RandomNumbersModel* randomNumbers);

    // A new object at cell (0, 0), not on the board; empty when the weights are all 0, every
    // type that can be drawn is at its maximum, or the type cannot be made.
    SP<BoardObjectFacet> CreateRandomBoardObjectBasedOnWeight(IBoardModel& board);
    // Places the minimum objects, then fills every addable cell, top row first, so that no
    // match forms. False when a cell cannot be filled, or the minimum objects do not fit.
    bool FillBoard(IBoardModel& board);
    // The first index whose running weight exceeds one draw below the total; -1 (and no
    // draw) when the total is 0.
    int GetRandomIndexFromWeights();

    const CVector<SP<const SpawnableBoardObject>>& GetSpawnables() const { return spawnables; }

private:
    // A type that made a match in the cell being filled, and how many instance ids making
    // an object of it took.
    struct SMatchedType
    {
        unsigned int typeId;
        unsigned int instanceIds;
    };

    // The type of the next object, counted in the limits when they hold it; false when the
    // weights are all 0 or every type that can be drawn is at its maximum.
    bool DrawType(MinMaxSpawnBoardObjectHelper& limits, unsigned int& typeId);
    bool DrawTypeBasedOnWeight(unsigned int& typeId);
    bool DrawTypeRespectingMinMax(MinMaxSpawnBoardObjectHelper& limits, unsigned int& typeId);
    // False when a minimum object finds no free cell or cannot be made.
    bool InsertMinOnBoardBoardObjectsAtRandomPositions(IBoardModel& board, MinMaxSpawnBoardObjectHelper& limits);
    SP<BoardObjectFacet> CreateBoardObjectOfType(unsigned int typeId);
    const SMatchedType* FindMatched(unsigned int typeId) const;

    IBoardObjectFactory* factory;
    CVector<SP<const SpawnableBoardObject>> spawnables;
    RandomNumbersModel* randomNumbers;
    // Whether a spawnable has a minimum or maximum count; without one no draw needs the
    // counts of the board.
    bool hasLimits;
    // The limits and counts of the last object made where there are limits; counted anew for
    // every object, in the same storage.
    std::unique_ptr<MinMaxSpawnBoardObjectHelper> spawnLimits;
    // While a cell is filled: the types that made a match there.
    CVector<SMatchedType> matchedTypes;
    // Each kind of failure is logged once per generator.
    bool loggedNoWeight;
    bool loggedAllAtMaximum;
};
} // namespace GenericSwitcher
