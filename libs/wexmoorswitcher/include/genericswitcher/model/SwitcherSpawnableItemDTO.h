#pragma once
// One kind of piece a level may generate, as the shell hands it over.

namespace GenericSwitcher
{
class SwitcherSpawnableItemDTO
{
public:
    // A minimum or maximum of 0 sets no limit of that kind.
    SwitcherSpawnableItemDTO(unsigned int typeId, unsigned int weight, unsigned int minOnBoard, unsigned int maxOnBoard)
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
