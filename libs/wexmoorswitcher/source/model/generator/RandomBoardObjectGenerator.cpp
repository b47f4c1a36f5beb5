/*
 * Draws board object types at random by weight, within optional minimums and maximums per type,
 * and has the factory make the objects. FillBoard fills a whole board: it places the minimum
 * objects at random cells first, then goes over the open cells row by row, drawing until an object
 * makes no match. CreateRandomBoardObjectBasedOnWeight makes one object and leaves placing it to
 * the caller. Both draw through DrawType, which under limits also raises the count of the type it
 * hands out, so whoever discards the draw has to lower it again.
 */
#include "genericswitcher/model/generator/RandomBoardObjectGenerator.h"

#include "core/base/CLog.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/SpawnableBoardObject.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/generator/MinMaxSpawnBoardObjectHelper.h"

#include <climits>

namespace GenericSwitcher
{
RandomBoardObjectGenerator::RandomBoardObjectGenerator(IBoardObjectFactory* factory,
                                                       const CVector<SP<const SpawnableBoardObject>>& spawnables,
                                                       RandomNumbersModel* randomNumbers)
    : factory(factory)
    , spawnables(spawnables)
    , randomNumbers(randomNumbers)
    , hasLimits(false)
    , loggedNoWeight(false)
    , loggedAllAtMaximum(false)
{
    // Noted once here so that single draws without limits need not count the board.
    for (const SP<const SpawnableBoardObject>& spawnable : this->spawnables)
        hasLimits = hasLimits || spawnable->GetMinOnBoard() != 0 || spawnable->GetMaxOnBoard() != 0;
}

// Lays the weights end to end and returns the entry that the draw falls in, or -1 if there is no
// weight. With weights 2, 0 and 3 the total is 5: draws 0 and 1 give index 0, draws 2 to 4 give
// index 2, and the entry without weight is never chosen.
int RandomBoardObjectGenerator::GetRandomIndexFromWeights()
{
    unsigned long long total = 0;
    for (const SP<const SpawnableBoardObject>& spawnable : spawnables)
        total += spawnable->GetWeight();
    if (total == 0)
    {
        // The flag keeps a level without weights from logging the same error at each draw.
        if (!loggedNoWeight)
            CLog::Error("RandomBoardObjectGenerator: %d spawnables and no weight; nothing can be drawn",
                        spawnables.GetSize());
        loggedNoWeight = true;
        return -1;
    }
    // The total is summed in 64 bits and capped here, because NextInt takes an unsigned int.
    const unsigned int bound = total > UINT_MAX ? UINT_MAX : static_cast<unsigned int>(total);
    // Without a random source the draw is 0, which picks the first entry that has weight.
    const unsigned long long draw = randomNumbers != nullptr ? randomNumbers->NextInt(bound) : 0;
    unsigned long long runningSum = 0;
    for (int i = 0; i < spawnables.GetSize(); ++i)
    {
        runningSum += spawnables[i]->GetWeight();
        if (runningSum > draw)
            return i;
    }
    return spawnables.GetSize() - 1;
}

SP<BoardObjectFacet> RandomBoardObjectGenerator::CreateBoardObjectOfType(unsigned int typeId)
{
    if (factory == nullptr)
    {
        CLog::Error("RandomBoardObjectGenerator: no board object factory; type %u cannot be made", typeId);
        return SP<BoardObjectFacet>();
    }
    // The cell (0, 0) is only a placeholder; the coordinates have to be set before the object goes
    // onto the board.
    return factory->CreateBoardObject(typeId, TileCoordinates(0, 0));
}

SP<BoardObjectFacet> RandomBoardObjectGenerator::CreateRandomBoardObjectBasedOnWeight(IBoardModel& board)
{
    unsigned int typeId = 0;
    if (hasLimits)
    {
        // The limits are read once and kept, but the counts are taken from the board each time,
        // since objects come and go between calls. The recount also overwrites what the previous
        // draw added.
        if (spawnLimits == nullptr)
            spawnLimits.reset(new MinMaxSpawnBoardObjectHelper(spawnables, board));
        else
            spawnLimits->CountBoard(board);
        if (!DrawType(*spawnLimits, typeId))
            return SP<BoardObjectFacet>();
    }
    else if (!DrawTypeBasedOnWeight(typeId))
    {
        return SP<BoardObjectFacet>();
    }
    return CreateBoardObjectOfType(typeId);
}

bool RandomBoardObjectGenerator::DrawType(MinMaxSpawnBoardObjectHelper& limits, unsigned int& typeId)
{
    return limits.HasMinMaxRestrictions() ? DrawTypeRespectingMinMax(limits, typeId) : DrawTypeBasedOnWeight(typeId);
}

bool RandomBoardObjectGenerator::DrawTypeBasedOnWeight(unsigned int& typeId)
{
    const int index = GetRandomIndexFromWeights();
    if (index < 0)
        return false;
    typeId = spawnables[index]->GetTypeId();
    return true;
}

bool RandomBoardObjectGenerator::DrawTypeRespectingMinMax(MinMaxSpawnBoardObjectHelper& limits, unsigned int& typeId)
{
    // A type short of its minimum goes before the weights and uses no random number. Its own
    // weight is not looked at, so a type with weight 0 can still be made this way.
    const unsigned int underMinimum = limits.GetFirstIdUnderMinLimit();
    if (underMinimum != 0)
    {
        limits.IncreaseCountForBoardObject(underMinimum);
        typeId = underMinimum;
        return true;
    }
    // Redrawing cannot end when every type that can be drawn is at its maximum.
    int firstAvailable = -1;
    for (int i = 0; i < spawnables.GetSize() && firstAvailable < 0; ++i)
    {
        if (spawnables[i]->GetWeight() > 0 && !limits.IdCountIsAtMaximum(spawnables[i]->GetTypeId()))
            firstAvailable = i;
    }
    if (firstAvailable < 0)
    {
        if (!loggedAllAtMaximum)
            CLog::Error(
                "RandomBoardObjectGenerator: every spawnable type is at its maximum or has no weight; nothing is made");
        loggedAllAtMaximum = true;
        return false;
    }
    // Types at their maximum are drawn and rejected, which leaves the others their relative
    // weights. After MAX_REDRAWS rejections the first available type is taken, so a very small
    // weight cannot hold up the loop.
    int index = GetRandomIndexFromWeights();
    for (int redraws = 0; index >= 0 && limits.IdCountIsAtMaximum(spawnables[index]->GetTypeId()); ++redraws)
    {
        if (redraws == MAX_REDRAWS)
        {
            index = firstAvailable;
            break;
        }
        index = GetRandomIndexFromWeights();
    }
    if (index < 0)
        return false;
    typeId = spawnables[index]->GetTypeId();
    // Counted at once, so that the next draw already sees this object.
    limits.IncreaseCountForBoardObject(typeId);
    return true;
}

// Puts the objects still missing from the minimums on random open cells, one in each turn of the
// outer loop, avoiding cells where they would make a match. On false, those placed in earlier
// turns stay on the board.
bool RandomBoardObjectGenerator::InsertMinOnBoardBoardObjectsAtRandomPositions(IBoardModel& board,
                                                                               MinMaxSpawnBoardObjectHelper& limits)
{
    CVector<TileCoordinates> candidates;
    for (unsigned int row = 0; row < board.GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < board.GetNumberOfColumns(); ++column)
        {
            if (board.CanBoardObjectBeAddedToTilePosition(column, row))
                candidates.PushBack(TileCoordinates(column, row));
        }
    }
    // Every turn counts one object, so the minimums are met or the cells run out. A cell where
    // the object would line up with others is passed over for this object only: the fill that
    // follows can make no board around a match, and another type may fit that cell. A layout
    // that matches already is left to the fill to refuse.
    const bool matchedBefore = board.HasMatches();
    for (unsigned int typeId = limits.GetFirstIdUnderMinLimit(); typeId != 0; typeId = limits.GetFirstIdUnderMinLimit())
    {
        if (candidates.GetSize() == 0)
        {
            CLog::Error("RandomBoardObjectGenerator: no free cell left for the minimum objects of type %u", typeId);
            return false;
        }
        // Holds indices into candidates, so a cell that fails for this object is struck off here
        // and stays available to later ones.
        CVector<int> untried;
        untried.Reserve(candidates.GetSize());
        for (int i = 0; i < candidates.GetSize(); ++i)
            untried.PushBack(i);
        SP<BoardObjectFacet> boardObject;
        int placed = -1;
        while (placed < 0 && untried.GetSize() > 0)
        {
            const int pick = static_cast<int>(
                randomNumbers != nullptr ? randomNumbers->NextInt(static_cast<unsigned int>(untried.GetSize())) : 0);
            // One object serves all cells tried in this turn, so the count goes up once and no
            // further object is made when a cell is refused.
            if (boardObject.IsNull())
            {
                limits.IncreaseCountForBoardObject(typeId);
                boardObject = CreateBoardObjectOfType(typeId);
                if (boardObject.IsNull())
                    return false;
            }
            boardObject->SetTileCoordinates(candidates[untried[pick]]);
            board.AddBoardObject(boardObject);
            // If the board had a match before, HasMatches says nothing about the new object, and
            // the first cell drawn is accepted.
            if (matchedBefore || !board.HasMatches())
            {
                placed = untried[pick];
                break;
            }
            board.RemoveBoardObject(boardObject);
            untried.RemoveElement(pick);
        }
        if (placed < 0)
        {
            CLog::Error("RandomBoardObjectGenerator: every free cell makes a match with a minimum object of type %u",
                        typeId);
            return false;
        }
        // The index is still good because candidates does not change within a turn; the next turn
        // builds untried afresh.
        candidates.RemoveElement(placed);
    }
    return true;
}

const RandomBoardObjectGenerator::SMatchedType* RandomBoardObjectGenerator::FindMatched(unsigned int typeId) const
{
    for (const SMatchedType& matched : matchedTypes)
    {
        if (matched.typeId == typeId)
            return &matched;
    }
    return nullptr;
}

// Returns false as soon as a draw, the factory or a cell fails, and leaves the objects placed up
// to then on the board.
bool RandomBoardObjectGenerator::FillBoard(IBoardModel& board)
{
    // Kept equal to the board's counts through the fill instead of counted anew for each draw.
    MinMaxSpawnBoardObjectHelper limits(spawnables, board);
    // The minimums go in before the scan because DrawType hands out types that are short first,
    // which would crowd them into the first cells instead of spreading them at random.
    if (limits.HasMinMaxRestrictions() && !InsertMinOnBoardBoardObjectsAtRandomPositions(board, limits))
        return false;
    for (unsigned int row = 0; row < board.GetNumberOfRows(); ++row)
    {
        for (unsigned int column = 0; column < board.GetNumberOfColumns(); ++column)
        {
            if (!board.CanBoardObjectBeAddedToTilePosition(column, row))
                continue;
            // The board is back as it was after each try, so a type that made a match in this
            // cell makes one again and is not tried on the board twice. Nor is it made again:
            // the instance ids making it would take are passed over, for those of what follows.
            matchedTypes.Clear();
            // Only an object that makes no match ends this loop with success, and it stays on the
            // board.
            for (int attempts = 0;;)
            {
                unsigned int typeId = 0;
                if (!DrawType(limits, typeId))
                    return false;
                const SMatchedType* matched = FindMatched(typeId);
                if (matched != nullptr)
                {
                    // The draw raised the count but nothing was placed, so it is taken back. Say
                    // making type 7 took one id and matched: drawing 7 again passes over one id,
                    // makes nothing and still uses up an attempt.
                    limits.DecreaseCountForBoardObject(typeId);
                    InstanceIdComponent::PassOverInstanceIds(matched->instanceIds);
                }
                else
                {
                    // Read before the object is made, so the difference taken after a match is the
                    // number of ids its making took.
                    const unsigned int idsBefore = InstanceIdComponent::GetNumberOfInstanceIdsTaken();
                    const SP<BoardObjectFacet> boardObject = CreateBoardObjectOfType(typeId);
                    if (boardObject.IsNull())
                        return false;
                    boardObject->SetTileCoordinates(TileCoordinates(column, row));
                    board.AddBoardObject(boardObject);
                    if (!board.HasMatches())
                        break;
                    // Board and count both go back to where they were before the draw; a count
                    // left too high would make the type reach its maximum early.
                    board.RemoveBoardObject(boardObject);
                    limits.DecreaseCountForBoardObject(typeId);
                    SMatchedType made;
                    made.typeId = typeId;
                    made.instanceIds = InstanceIdComponent::GetNumberOfInstanceIdsTaken() - idsBefore;
                    matchedTypes.PushBack(made);
                }
                if (++attempts == MAX_ATTEMPTS_PER_CELL)
                {
                    CLog::Error("RandomBoardObjectGenerator: cell (%u, %u) cannot be filled without a match", column,
                                row);
                    return false;
                }
            }
        }
    }
    return true;
}
} // namespace GenericSwitcher
