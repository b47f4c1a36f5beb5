#include "genericswitcher/model/component/TileCoordinatesComponent.h"

#include "json/CJsonNode.h"

namespace GenericSwitcher
{
TileCoordinatesComponent::TileCoordinatesComponent(const SP<TileCoordinatesComponentDescription>& description)
    : description(description), tileCoordinates(description->GetTileCoordinates())
{
}

bool TileCoordinatesComponent::HasGameState() const { return true; }

void TileCoordinatesComponent::FromJsonObject(const Json::CJsonNode& node)
{
    // A state without the member leaves the cell where it is.
    const Json::CJsonNode* member = node.GetObjectValue("tileCoordinates");
    if (member != nullptr)
        tileCoordinates.FromJsonObject(*member);
}

void TileCoordinatesComponent::ToJsonObject(Json::CJsonNode& node) const
{
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    Json::CJsonNode* member = node.AddObjectValue("tileCoordinates", Json::CJsonNode::JSON_OBJECT);
    tileCoordinates.ToJsonObject(*member);
}

const char* TileCoordinatesComponent::GetComponentName() const { return "TileCoordinatesComponent"; }
} // namespace GenericSwitcher
