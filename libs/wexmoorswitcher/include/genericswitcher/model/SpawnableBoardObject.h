#pragma once
// One kind of piece the level's board generator may make: its entity type, its weight in the
// draw and the limits of its count on the board (0: no limit of that kind).

namespace GenericSwitcher
{
class SwitcherSpawnableItemDTO;

class SpawnableBoardObject
{
public:
    SpawnableBoardObject(unsigned int typeId, unsigned int weight, unsigned int minOnBoard, unsigned int maxOnBoard)
        : typeId(typeId), weight(weight), minOnBoard(minOnBoard), maxOnBoard(maxOnBoard)
    {
    }
    explicit SpawnableBoardObject(const SwitcherSpawnableItemDTO& item);

    unsigned int GetTypeId() const { return typeId; }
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
