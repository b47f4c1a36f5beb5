#pragma once
// The address of one board cell: column from the left, row from the top (pieces fall towards
// higher rows). Passed and stored by value.

#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"

namespace GenericSwitcher
{
class TileCoordinates : public IGameStateSerializableToJsonObject
{
public:
    TileCoordinates() : column(0), row(0) {}
    TileCoordinates(unsigned int column, unsigned int row) : column(column), row(row) {}

    unsigned int GetColumn() const { return column; }
    unsigned int GetRow() const { return row; }
    void SetRow(unsigned int value) { row = value; }

    bool operator==(const TileCoordinates& other) const { return column == other.column && row == other.row; }
    bool operator!=(const TileCoordinates& other) const { return !(*this == other); }

    bool HasGameState() const override;
    // "column" and "row"; each reads as its low 32 bits when an integer and as 0 otherwise.
    void FromJsonObject(const Json::CJsonNode& node) override;
    // Appends "column" and "row", in that order.
    void ToJsonObject(Json::CJsonNode& node) const override;

private:
    unsigned int column;
    unsigned int row;
};
} // namespace GenericSwitcher
