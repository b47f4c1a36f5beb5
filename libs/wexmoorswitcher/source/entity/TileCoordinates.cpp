/*
 * A stateful component holding a board cell, saved as the integer members "column" and "row".
 */
#include "genericswitcher/entity/TileCoordinates.h"

#include "json/CJsonNode.h"

namespace GenericSwitcher
{
namespace
{
unsigned int ReadCoordinate(const Json::CJsonNode& node, const char* name)
{
    const Json::CJsonNode* value = node.GetObjectValue(name);
    // Anything but an integer counts as 0, so a node with just "column" 3 is read as column 3, row
    // 0; the previous row is not kept.
    if (value == nullptr || value->GetType() != Json::CJsonNode::JSON_INTEGER)
        return 0;
    return static_cast<unsigned int>(value->GetInteger());
}
} // namespace

bool TileCoordinates::HasGameState() const { return true; }

void TileCoordinates::FromJsonObject(const Json::CJsonNode& node)
{
    column = ReadCoordinate(node, "column");
    row = ReadCoordinate(node, "row");
}

void TileCoordinates::ToJsonObject(Json::CJsonNode& node) const
{
    // Members can be added to an object only, so other nodes are left untouched.
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    node.AddObjectValue("column", static_cast<long long>(column));
    node.AddObjectValue("row", static_cast<long long>(row));
}
} // namespace GenericSwitcher
