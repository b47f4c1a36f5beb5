#pragma once
// One kind of piece a level's board may generate, both as the shell hands it over and as the
// board generator keeps it: its entity type, its weight in the draw and the limits of its
// count on the board.

namespace GenericSwitcher
{
class SpawnableItemSettings
{
public:
    // A minimum or maximum of 0 sets no limit of that kind.
    SpawnableItemSettings(unsigned int typeId, unsigned int weight, unsigned int minOnBoard, unsigned int maxOnBoard)
        : typeId(typeId), weight(weight), minOnBoard(minOnBoard), maxOnBoard(maxOnBoard)
    {
    }

    unsigned int GetTypeId() const { return typeId; }
    // Relative chance of being generated.
    unsigned int GetWeight() const { return weight; }
    unsigned int GetMinOnBoard() const { return minOnBoard; }
    unsigned int GetMaxOnBoard() const { return maxOnBoard; }

private:
    unsigned int typeId;
    unsigned int weight;
    unsigned int minOnBoard;
    unsigned int maxOnBoard;
};
} // namespace GenericSwitcher
