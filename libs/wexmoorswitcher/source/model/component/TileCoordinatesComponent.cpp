/*
 * Keeps the cell of one entity, starting from the one in its description, and tells a single
 * listener when it changes. Direct moves and cells read from JSON both pass through
 * SetTileCoordinates, so a loaded state reaches the listener like a move does.
 */
#include "genericswitcher/model/component/TileCoordinatesComponent.h"

#include "json/CJsonNode.h"

namespace GenericSwitcher
{
TileCoordinatesComponent::TileCoordinatesComponent(const SP<TileCoordinatesComponentDescription>& description)
    : description(description), tileCoordinates(description->GetTileCoordinates()), listener(nullptr), listenerSlot(-1)
{
}

void TileCoordinatesComponent::SetTileCoordinates(const TileCoordinates& coordinates)
{
    // Copied before the overwrite, as the listener needs the old cell. The new one is stored
    // first, so a listener that asks the component already gets it; setting the same cell again
    // tells nobody.
    const TileCoordinates from = tileCoordinates;
    tileCoordinates = coordinates;
    if (listener != nullptr && from != coordinates)
        listener->OnTileCoordinatesChanged(listenerSlot, from, coordinates);
}

// Replaces any earlier listener. The pointer is called on later moves, so it has to stay valid
// until another, or null, is set.
void TileCoordinatesComponent::SetListener(ITileCoordinatesListener* newListener, int slot)
{
    listener = newListener;
    listenerSlot = slot;
}

bool TileCoordinatesComponent::HasGameState() const { return true; }

void TileCoordinatesComponent::FromJsonObject(const Json::CJsonNode& node)
{
    // A state without the member leaves the cell where it is.
    const Json::CJsonNode* member = node.GetObjectValue("tileCoordinates");
    if (member == nullptr)
        return;
    TileCoordinates read;
    read.FromJsonObject(*member);
    SetTileCoordinates(read);
}

void TileCoordinatesComponent::ToJsonObject(Json::CJsonNode& node) const
{
    // Only an object node can take the member; on any other type nothing is written.
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    Json::CJsonNode* member = node.AddObjectValue("tileCoordinates", Json::CJsonNode::JSON_OBJECT);
    tileCoordinates.ToJsonObject(*member);
}

const char* TileCoordinatesComponent::GetComponentName() const { return "TileCoordinatesComponent"; }
} // namespace GenericSwitcher
