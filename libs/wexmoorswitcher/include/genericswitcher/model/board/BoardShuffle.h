#pragma once
// Rearranges the board's movable pieces when no swap would make a match: the cells of the
// pieces are shuffled until the board has no match and a possible swap, a bounded number of
// times; after that the starting arrangement is put back and kept only when it is itself
// playable, otherwise the shuffle fails and the level ends.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/TileCoordinates.h"

namespace Robotlegs
{
class Actor;
}

namespace GenericSwitcher
{
class BoardObjectFacet;
class IBoardModel;
class RandomNumbersModel;
class TileShareFacet;

class BoardShuffle
{
public:
    // Shuffled arrangements tried before the starting one is judged on its own.
    static constexpr int MAX_ATTEMPTS = 100;

    // Tells whether an arrangement would have a match without moving the pieces there.
    class IJudge
    {
    public:
        virtual ~IJudge() {}
        // Readies the judge for these objects and the tile shares following each; false when
        // it cannot tell for them.
        virtual bool StartJudging(const CVector<SP<BoardObjectFacet>>& objects,
                                  const CVector<CVector<SP<TileShareFacet>>>& followers) = 0;
        // With each object on its tile and its followers with it: 1 when the board would have a
        // match, 0 when not, -1 when it cannot tell.
        virtual int WouldHaveMatches(const CVector<TileCoordinates>& tiles) = 0;
        // After WouldHaveMatches answered 0 for these tiles: false when the arrangement surely
        // has no possible swap.
        virtual bool MightHavePossibleSwap(const CVector<TileCoordinates>& tiles) = 0;
        // False when no arrangement of the board's pieces can hold a match, so none is playable.
        virtual bool CanAnyArrangementMatch() = 0;
    };

    // The board's events are announced through announcer (the board itself). A judge, when
    // given, spares moving the pieces to arrangements that have a match.
    BoardShuffle(IBoardModel& board, Robotlegs::Actor& announcer, IJudge* judge = nullptr);
    ~BoardShuffle();
    BoardShuffle(const BoardShuffle&) = delete;
    BoardShuffle& operator=(const BoardShuffle&) = delete;

    // Announces SHUFFLED, or SHUFFLE_FAILED with the starting arrangement in place.
    void ShuffleItems(RandomNumbersModel* randomNumbers);

private:
    // The falling objects, leaving out locked ones and collectibles.
    void GetBoardObjectsThatCanBeShuffled();
    // Fisher-Yates from the end: one draw fewer than there are cells.
    void ShuffleTiles(CVector<TileCoordinates>& tiles, RandomNumbersModel* randomNumbers);
    static void SetTileCoordinatesForTileShareFacets(const CVector<SP<TileShareFacet>>& tileShares,
                                                     const TileCoordinates& cell);
    void PlaceObjects(const CVector<TileCoordinates>& tiles);
    bool IsPlayable();
    void Release();

    IBoardModel& board;
    Robotlegs::Actor& announcer;
    IJudge* judge;
    CVector<SP<BoardObjectFacet>> objects;
    CVector<CVector<SP<TileShareFacet>>> tileShares;
    CVector<TileCoordinates> shuffledTiles;
    CVector<TileCoordinates> startingTiles;
};
} // namespace GenericSwitcher
