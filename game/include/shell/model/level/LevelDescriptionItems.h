#pragma once
// The pieces a level's board spawns and the items its player must collect, as the level's
// description gives them.

class SpawnableItemDTO
{
public:
    SpawnableItemDTO(unsigned int typeId, unsigned int weight, int minOnBoard, int maxOnBoard)
        : typeId(typeId), weight(weight), minOnBoard(minOnBoard), maxOnBoard(maxOnBoard)
    {
    }
    unsigned int GetTypeId() const { return typeId; }
    unsigned int GetWeight() const { return weight; }
    int GetMinOnBoard() const { return minOnBoard; }
    int GetMaxOnBoard() const { return maxOnBoard; }

private:
    unsigned int typeId;
    unsigned int weight;
    int minOnBoard;
    int maxOnBoard;
};

class ItemTargetDTO
{
public:
    ItemTargetDTO(unsigned int amount, unsigned int type) : amount(amount), type(type) {}
    unsigned int GetAmount() const { return amount; }
    unsigned int GetType() const { return type; }

private:
    unsigned int amount;
    unsigned int type;
};
