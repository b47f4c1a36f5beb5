#include "genericswitcher/model/board/BoardShuffle.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/model/RandomNumbersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/CollectibleFacet.h"
#include "genericswitcher/model/facet/GravityFacet.h"
#include "genericswitcher/model/facet/TileShareFacet.h"
#include "robotlegs/Actor.h"

namespace GenericSwitcher
{
BoardShuffle::BoardShuffle(IBoardModel& board, Robotlegs::Actor& announcer, IJudge* judge)
    : board(board), announcer(announcer), judge(judge)
{
}

BoardShuffle::~BoardShuffle() {}

void BoardShuffle::GetBoardObjectsThatCanBeShuffled()
{
    for (const SP<GravityFacet>& gravitational : board.GetGravitationalObjects())
    {
        if (board.IsBoardObjectLocked(gravitational) ||
            CollectibleFacet::EntityConformsToFacet(gravitational->GetEntity()))
            continue;
        objects.PushBack(gravitational);
    }
}

void BoardShuffle::ShuffleTiles(CVector<TileCoordinates>& tiles, RandomNumbersModel* randomNumbers)
{
    if (randomNumbers == nullptr)
        return;
    for (int last = tiles.GetSize() - 1; last >= 1; --last)
    {
        const int other = static_cast<int>(randomNumbers->NextInt(static_cast<unsigned int>(last + 1)));
        const TileCoordinates kept = tiles[last];
        tiles[last] = tiles[other];
        tiles[other] = kept;
    }
}

void BoardShuffle::SetTileCoordinatesForTileShareFacets(const CVector<SP<TileShareFacet>>& list,
                                                        const TileCoordinates& cell)
{
    for (const SP<TileShareFacet>& tileShare : list)
        tileShare->SetTileCoordinates(cell);
}

void BoardShuffle::PlaceObjects(const CVector<TileCoordinates>& tiles)
{
    for (int index = 0; index < objects.GetSize(); ++index)
    {
        objects[index]->SetTileCoordinates(tiles[index]);
        SetTileCoordinatesForTileShareFacets(tileShares[index], tiles[index]);
    }
}

bool BoardShuffle::IsPlayable() { return !board.HasMatches() && board.HasPossibleSwaps(); }

void BoardShuffle::Release()
{
    objects = CVector<SP<BoardObjectFacet>>();
    tileShares = CVector<CVector<SP<TileShareFacet>>>();
    shuffledTiles.Clear();
    startingTiles.Clear();
}

void BoardShuffle::ShuffleItems(RandomNumbersModel* randomNumbers)
{
    Release();
    GetBoardObjectsThatCanBeShuffled();
    for (const SP<BoardObjectFacet>& object : objects)
    {
        // Taken before anything moves: the tile shares travel with the object they follow.
        tileShares.PushBack(board.GetTileShareFacetsFollowingSwappable(object));
        shuffledTiles.PushBack(object->GetTileCoordinates());
        startingTiles.PushBack(object->GetTileCoordinates());
    }
    bool shuffled = false;
    if (objects.GetSize() < 2)
    {
        // No draw can change the arrangement, so every attempt would judge this same board.
        shuffled = IsPlayable();
    }
    else
    {
        const bool judging = judge != nullptr && judge->StartJudging(objects, tileShares);
        // Without a possible match every attempt fails; its draws are taken all the same.
        const bool hopeless = judge != nullptr && !judge->CanAnyArrangementMatch();
        for (int attempt = 1; attempt <= MAX_ATTEMPTS; ++attempt)
        {
            // Each attempt shuffles the previous order again.
            ShuffleTiles(shuffledTiles, randomNumbers);
            if (hopeless && attempt < MAX_ATTEMPTS)
                continue;
            // An arrangement with a match, or surely without a possible swap, is not playable:
            // the pieces need not go there. Where they stand in the meantime does not matter,
            // as every placement moves them all.
            const int judged = judging && attempt < MAX_ATTEMPTS ? judge->WouldHaveMatches(shuffledTiles) : -1;
            if (judged == 1 || (judged == 0 && !judge->MightHavePossibleSwap(shuffledTiles)))
                continue;
            PlaceObjects(shuffledTiles);
            if (attempt == MAX_ATTEMPTS)
            {
                PlaceObjects(startingTiles);
                shuffled = IsPlayable();
                break;
            }
            // The judge's "no match" holds for the board as placed.
            if (judged == 0 ? board.HasPossibleSwaps() : IsPlayable())
            {
                shuffled = true;
                break;
            }
        }
    }
    if (!shuffled)
        CLog::Info("BoardShuffle: no playable arrangement of %d pieces; the board stays as it was", objects.GetSize());
    announcer.Dispatch(BoardObjectsShuffledEvent(shuffled ? BoardObjectsShuffledEvent::SHUFFLED
                                                          : BoardObjectsShuffledEvent::SHUFFLE_FAILED,
                                                 objects, tileShares));
    Release();
}
} // namespace GenericSwitcher
