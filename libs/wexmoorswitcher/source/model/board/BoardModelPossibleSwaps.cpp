// The board model's search for possible swaps: on the trial grid where it can, else by moving the pieces.
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/board/BoardModel.h"
#include "genericswitcher/model/facet/FacetManager.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "genericswitcher/model/matcher/IMatcher.h"
#include "genericswitcher/model/matcher/Match.h"

#include <algorithm>
#include <climits>

namespace GenericSwitcher
{
namespace
{
// A cell of the trial keys that holds no matchable; no colour, an int, equals it.
const long long NO_COLOUR = LLONG_MIN;

// The trial keys keep this many empty cells around the board, so that a run test needs no bounds.
const int KEY_BORDER = 2;

// Whether the piece of colour moved to the cell to would have two alike in a line beside it
// there: a fixed pattern of the eight cells within two steps of to, the cell it left holding
// what stays there.
bool HasRunAfterMove(const long long* keys, int stride, int to, long long colour)
{
    // Ones and zeros, combined without branches.
    const auto alike = [keys, colour](int cell) -> int { return keys[cell] == colour ? 1 : 0; };
    const int left = alike(to - 1);
    const int right = alike(to + 1);
    const int up = alike(to - stride);
    const int down = alike(to + stride);
    return ((left & (right | alike(to - 2))) | (right & alike(to + 2)) | (up & (down | alike(to - 2 * stride))) |
            (down & alike(to + 2 * stride))) != 0;
}
} // namespace

bool BoardModel::FindPossibleSwaps(bool listing)
{
    if (listing)
    {
        // Cleared slots keep what they held, so each is emptied first.
        ReleaseList(possibleSwaps);
        nextKeptSwap = 0;
    }
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    const bool found =
        FillTrialGrid(set) ? FindPossibleSwapsOnGrid(set, listing) : FindPossibleSwapsByMoving(set, listing);
    ReleaseMatchableSet();
    if (listing)
    {
        // Swaps of earlier searches nobody holds let go of their pieces.
        for (int i = nextKeptSwap; i < keptSwaps.GetSize(); ++i)
        {
            if (keptSwaps[i].GetReferenceCount() == 1 && !keptSwaps[i]->GetSwappable().IsNull())
                keptSwaps[i]->Release();
        }
    }
    return found;
}

bool BoardModel::HasPossibleSwaps() { return FindPossibleSwaps(false); }

const CVector<SP<PossibleSwap>>& BoardModel::GetPossibleSwaps()
{
    FindPossibleSwaps(true);
    return possibleSwaps;
}

bool BoardModel::FillTrialGrid(const CVector<SP<MatchableFacet>>& set)
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    if (!matcherIsLinear || !index.IsReliable())
    {
        trialIndex = nullptr;
        return false;
    }
    // While the index files every board object, a matchable can come, go or move only as a
    // change of the index, and the set is made from the index's answers.
    if (trialIndex == &index && trialChanges == index.GetNumberOfChanges() && trialSet == &set &&
        trialSetSize == set.GetSize())
        return trialFilled;
    trialIndex = &index;
    trialChanges = index.GetNumberOfChanges();
    trialSet = &set;
    trialSetSize = set.GetSize();
    trialCellsRead = false;
    trialFilled = trialGrid.FillFirsts(set, numberOfColumns, numberOfRows, setCells, nextInCell, trialShared);
    if (!trialFilled)
        return false;
    const int cells = trialGrid.GetNumberOfCells();
    // A new search number leaves every cell unread; when the numbers run out they start again.
    if (swapCells.GetSize() != cells || ++swapSearch == 0)
    {
        swapCells.Resize(cells);
        for (SSwapCell& cell : swapCells)
            cell = SSwapCell();
        swapSearch = 1;
    }
    // The grid's colours with an empty border, read by the run tests, and the way between
    // cells and keys; the border's keys have no cell.
    const int columns = static_cast<int>(numberOfColumns);
    const int stride = columns + 2 * KEY_BORDER;
    const int keys = stride * (static_cast<int>(numberOfRows) + 2 * KEY_BORDER);
    trialKeys.Resize(keys);
    keyCells.Resize(keys);
    cellKeys.Resize(cells);
    for (int key = 0; key < keys; ++key)
    {
        trialKeys[key] = NO_COLOUR;
        keyCells[key] = -1;
    }
    for (int cell = 0, row = 0; row < static_cast<int>(numberOfRows); ++row)
    {
        for (int column = 0; column < columns; ++column, ++cell)
        {
            const int key = (row + KEY_BORDER) * stride + column + KEY_BORDER;
            cellKeys[cell] = key;
            keyCells[key] = cell;
            if (trialGrid.GetMatchableAt(cell) >= 0)
                trialKeys[key] = trialGrid.GetColourAt(cell);
        }
    }
    return true;
}

void BoardModel::ListPossibleSwap(const SP<SwappableFacet>& swappable, const SP<SwappableFacet>& neighbour,
                                  const SP<MatchableFacet>& moved, const SP<Match>& made)
{
    while (nextKeptSwap < keptSwaps.GetSize() && keptSwaps[nextKeptSwap].GetReferenceCount() > 1)
        ++nextKeptSwap;
    if (nextKeptSwap == keptSwaps.GetSize())
        keptSwaps.PushBack(MakeSP<PossibleSwap>(SP<SwappableFacet>(), SP<SwappableFacet>(), SP<Match>()));
    const SP<PossibleSwap>& swap = keptSwaps[nextKeptSwap++];
    swap->Reset(swappable, neighbour, moved, made, this, GetNumberOfBoardChanges());
    possibleSwaps.PushBack(swap);
}

SP<Match> BoardModel::BuildMatch(const PossibleSwap& swap, const SP<Match>& spare)
{
    // Made from the board as the search saw it, or not at all.
    const unsigned long long changes = GetNumberOfBoardChanges();
    if (swap.GetFoundAt() != changes)
        return SP<Match>();
    const bool all = madeAMatch && lastMatchMadeAt == changes;
    madeAMatch = true;
    lastMatchMadeAt = changes;
    SP<Match> match;
    const CVector<SP<MatchableFacet>>& set = GetMatchableSet();
    // Where pieces share a cell the search made its matches by moving them.
    if (FillTrialGrid(set) && !trialShared)
    {
        match = TakeTrialMatch(swap, spare);
        for (int i = 0; all && i < possibleSwaps.GetSize(); ++i)
        {
            const PossibleSwap& other = *possibleSwaps[i];
            if (&other != &swap && other.IsMatchPending() && other.GetFoundAt() == changes)
                other.SetMadeMatch(TakeTrialMatch(other, other.TakeSpareMatch()));
        }
    }
    ReleaseMatchableSet();
    return match;
}

SP<Match> BoardModel::TakeTrialMatch(const PossibleSwap& swap, const SP<Match>& spare)
{
    if (swap.GetMovedMatchable().IsNull() || swap.GetNeighbour().IsNull())
        return SP<Match>();
    const TileCoordinates from = swap.GetMovedMatchable()->GetTileCoordinates();
    const TileCoordinates to = swap.GetNeighbour()->GetTileCoordinates();
    if (!IsTilePositionOnBoard(from.GetColumn(), from.GetRow()) || !IsTilePositionOnBoard(to.GetColumn(), to.GetRow()))
        return SP<Match>();
    const int fromCell = trialGrid.CellOf(from.GetColumn(), from.GetRow());
    const int toCell = trialGrid.CellOf(to.GetColumn(), to.GetRow());
    trialGrid.Exchange(fromCell, toCell);
    trialGrid.StartTaking();
    trialGrid.Take(toCell);
    const SP<Match> match = trialGrid.TakeMatchFrom(swap.GetMovedMatchable(), to.GetColumn(), to.GetRow(), spare);
    trialGrid.GiveBack();
    trialGrid.Exchange(fromCell, toCell);
    return match;
}

SP<Match> BoardModel::GetMatchAfterSwap(const SP<MatchableFacet>& matchable, const SP<SwappableFacet>& neighbour,
                                        const CVector<SP<MatchableFacet>>& set)
{
    static const CVector<SP<MatchableFacet>> noTriggerCandidates;
    const unsigned long long before = facetManager->GetCellIndex().GetNumberOfChanges();
    // Every facet of an entity shares its cell, so the matchable moves as the swappable.
    ExchangeTileCoordinates(*matchable, *neighbour);
    const SP<Match> match =
        matcher->GetMatchForItem(matchable, numberOfColumns, numberOfRows, set, noTriggerCandidates);
    ExchangeTileCoordinates(*matchable, *neighbour);
    undoneChanges += facetManager->GetCellIndex().GetNumberOfChanges() - before;
    return match;
}

void BoardModel::ReadSwapCell(SSwapCell& info, const BoardCellIndex::SEntry& object, const MatchableFacet* onGrid)
{
    if (!object.tileShare.IsNull() && object.tileShare->DoesLockObjectInTile())
        info.locked = true;
    if (object.swappable.IsNull())
        return;
    // The index holds the manager's own facets, one of a kind for each object.
    const bool isOnGrid = onGrid != nullptr && object.matchable.Get() == onGrid;
    if (info.first == nullptr || object.order < info.firstOrder)
    {
        info.first = &object.swappable;
        info.firstMatchable = &object.matchable;
        info.firstOrder = object.order;
        info.firstIsGridMatchable = isOnGrid;
    }
    if (isOnGrid)
        info.own = &object.swappable;
}

const MatchableFacet* BoardModel::GetGridMatchable(int cell, const CVector<SP<MatchableFacet>>& set) const
{
    const int there = trialGrid.GetMatchableAt(cell);
    return there >= 0 ? set[there].Get() : nullptr;
}

const BoardModel::SSwapCell& BoardModel::ReadSwapCellAt(int cell, const CVector<SP<MatchableFacet>>& set)
{
    SSwapCell& info = swapCells[cell];
    info = SSwapCell();
    info.searched = swapSearch;
    const MatchableFacet* const onGrid = GetGridMatchable(cell, set);
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const unsigned int column = static_cast<unsigned int>(cell) % numberOfColumns;
    const unsigned int row = static_cast<unsigned int>(cell) / numberOfColumns;
    for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
        ReadSwapCell(info, index.GetEntry(entry), onGrid);
    return info;
}

void BoardModel::ReadAllSwapCells(const CVector<SP<MatchableFacet>>& set)
{
    // One walk over the index's entries in their storage order instead of one per cell.
    for (SSwapCell& info : swapCells)
    {
        info = SSwapCell();
        info.searched = swapSearch;
    }
    const BoardCellIndex& index = facetManager->GetCellIndex();
    for (int entry = 0; entry < index.GetNumberOfEntries(); ++entry)
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        const unsigned int column = object.cell.GetColumn();
        const unsigned int row = object.cell.GetRow();
        if (object.entity == nullptr || !IsTilePositionOnBoard(column, row))
            continue;
        const int cell = trialGrid.CellOf(column, row);
        ReadSwapCell(swapCells[cell], object, GetGridMatchable(cell, set));
    }
}

const SP<SwappableFacet>* BoardModel::FindOwnSwappable(int cell, const MatchableFacet* matchable) const
{
    const BoardCellIndex& index = facetManager->GetCellIndex();
    const unsigned int column = static_cast<unsigned int>(cell) % numberOfColumns;
    const unsigned int row = static_cast<unsigned int>(cell) / numberOfColumns;
    for (int entry = index.GetFirstAt(column, row); entry >= 0; entry = index.GetNextAt(entry))
    {
        const BoardCellIndex::SEntry& object = index.GetEntry(entry);
        if (object.matchable.Get() == matchable)
            return object.swappable.IsNull() ? nullptr : &object.swappable;
    }
    return nullptr;
}

int BoardModel::FindInCell(int first, const MatchableFacet* matchable, const CVector<SP<MatchableFacet>>& set) const
{
    for (int item = first; item >= 0; item = nextInCell[item])
    {
        if (set[item].Get() == matchable)
            return item;
    }
    return -1;
}

void BoardModel::MarkPlainKeys()
{
    plainKeys.Resize(trialKeys.GetSize());
    std::fill(plainKeys.begin(), plainKeys.end(), static_cast<unsigned char>(0));
    // Where pieces share cells every found swap is checked by moving them.
    if (trialShared)
        return;
    const int cells = swapCells.GetSize();
    for (int cell = 0; cell < cells; ++cell)
    {
        const SSwapCell& info = swapCells[cell];
        if (info.locked || info.own == nullptr || !info.firstIsGridMatchable)
            continue;
        const int first = trialGrid.GetMatchableAt(cell);
        if (first >= 0 && nextInCell[first] < 0)
            plainKeys[cellKeys[cell]] = 1;
    }
}

bool BoardModel::FindPossibleSwapsOnGrid(const CVector<SP<MatchableFacet>>& set, bool listing)
{
    // Every cell is read once per fill: a question that stops at the first swap is mostly
    // followed by a listing of the same board.
    if (!trialCellsRead)
    {
        ReadAllSwapCells(set);
        MarkPlainKeys();
        trialCellsRead = true;
    }
    const int stride = static_cast<int>(numberOfColumns) + 2 * KEY_BORDER;
    // The sides in the order of GetAdjacentSwappables: above, below, left, right.
    const int keySteps[4] = {-stride, stride, -1, 1};
    long long* const keys = trialKeys.GetData();
    const int* const toCells = keyCells.GetData();
    const unsigned char* const plain = plainKeys.GetData();
    bool found = false;
    for (int item = 0; item < set.GetSize() && (listing || !found); ++item)
    {
        // A piece off the board never moves; the grid leaves it out.
        const int fromCell = setCells[item];
        if (fromCell < 0)
            continue;
        const SSwapCell& from = GetSwapCell(fromCell, set);
        if (from.locked)
            continue;
        const SP<MatchableFacet>& matchable = set[item];
        // The grid holds the first piece of a cell; another one there is found in the index.
        const int firstAtFrom = trialGrid.GetMatchableAt(fromCell);
        const bool isFirst = firstAtFrom == item;
        const SP<SwappableFacet>* const own = isFirst ? from.own : FindOwnSwappable(fromCell, matchable.Get());
        // Only a swappable matchable can move.
        if (own == nullptr)
            continue;
        const int fromKey = cellKeys[fromCell];
        const long long fromColour = keys[fromKey];
        const long long colour = isFirst ? fromColour : matchable->GetColor();
        // The first of the pieces the mover leaves behind in its cell.
        const int stays = isFirst ? nextInCell[item] : firstAtFrom;
        const bool fromPlain = plain[fromKey] != 0;
        for (int side = 0; side < 4; ++side)
        {
            const int toKey = fromKey + keySteps[side];
            const bool plainSide = fromPlain && plain[toKey] != 0;
            const SSwapCell* to = nullptr;
            int firstAtTo = -1;
            if (plainSide)
            {
                // Both pieces alone in their cells: the neighbour's colour takes the mover's key.
                keys[fromKey] = keys[toKey];
            }
            else
            {
                const int toCell = toCells[toKey];
                // A border key: the side is off the board.
                if (toCell < 0)
                    continue;
                to = &GetSwapCell(toCell, set);
                if (to->locked || to->first == nullptr)
                    continue;
                // The neighbour's matchable, when it has one of the set, moves into the mover's
                // cell; the first piece there afterwards is the earlier of it and the one staying.
                // The key of the mover's cell holds it for the run test, and its own colour
                // afterwards.
                firstAtTo = trialGrid.GetMatchableAt(toCell);
                int comes = -1;
                if (firstAtTo >= 0)
                    comes =
                        to->firstIsGridMatchable ? firstAtTo : FindInCell(firstAtTo, to->firstMatchable->Get(), set);
                const int left = comes < 0 ? stays : (stays < 0 ? comes : std::min(comes, stays));
                keys[fromKey] = left < 0 ? NO_COLOUR : (left == firstAtTo ? keys[toKey] : set[left]->GetColor());
            }
            const bool run = HasRunAfterMove(keys, stride, toKey, colour);
            keys[fromKey] = fromColour;
            if (!run)
                continue;
            const SP<SwappableFacet>& neighbour = plainSide ? *swapCells[toCells[toKey]].first : *to->first;
            SP<Match> match;
            // Where the grid cannot show the swap (pieces sharing a cell before or after it), the
            // match is made by moving the pieces.
            if (!plainSide && listing && (trialShared || (firstAtTo >= 0 && !to->firstIsGridMatchable)))
            {
                match = GetMatchAfterSwap(matchable, neighbour, set);
                if (match.IsNull())
                    continue;
            }
            found = true;
            if (!listing)
                break;
            ListPossibleSwap(*own, neighbour, matchable, match);
        }
    }
    return found;
}

bool BoardModel::FindPossibleSwapsByMoving(const CVector<SP<MatchableFacet>>& set, bool listing)
{
    bool found = false;
    for (int index = 0; index < set.GetSize() && (listing || !found); ++index)
    {
        const SP<MatchableFacet>& matchable = set[index];
        if (IsBoardObjectLocked(matchable))
            continue;
        // Only a swappable matchable can move.
        if (!SwappableFacet::EntityConformsToFacet(matchable->GetEntity()))
            continue;
        const TileCoordinates from = matchable->GetTileCoordinates();
        const unsigned int column = from.GetColumn();
        const unsigned int row = from.GetRow();
        if (!IsTilePositionOnBoard(column, row))
            continue;
        // The sides in the order of GetAdjacentSwappables: above, below, left, right.
        const TileCoordinates sides[] = {TileCoordinates(column, row - 1), TileCoordinates(column, row + 1),
                                         TileCoordinates(column - 1, row), TileCoordinates(column + 1, row)};
        for (const TileCoordinates& side : sides)
        {
            const SP<SwappableFacet> neighbour = GetSwappableAtTilePosition(side.GetColumn(), side.GetRow());
            if (neighbour.IsNull() || IsBoardObjectLocked(neighbour))
                continue;
            const SP<Match> match = GetMatchAfterSwap(matchable, neighbour, set);
            if (match.IsNull())
                continue;
            found = true;
            if (!listing)
                break;
            ListPossibleSwap(FacetUtils::CreateFacet<SwappableFacet>(matchable->GetEntity()), neighbour, matchable,
                             match);
        }
    }
    return found;
}
} // namespace GenericSwitcher
