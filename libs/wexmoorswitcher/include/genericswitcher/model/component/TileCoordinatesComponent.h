#pragma once
// The cell a board object stands in; part of the object's saved state.

#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/component/ITileCoordinatesListener.h"
#include "genericswitcher/model/component/TileCoordinatesComponentDescription.h"

namespace GenericSwitcher
{
class TileCoordinatesComponent : public AbstractComponent
{
public:
    // Starts in the description's cell.
    explicit TileCoordinatesComponent(const SP<TileCoordinatesComponentDescription>& description);

    const TileCoordinates& GetTileCoordinates() const { return tileCoordinates; }
    // The listener, if any, hears of every change.
    void SetTileCoordinates(const TileCoordinates& coordinates);

    // One listener at a time; null stops listening.
    void SetListener(ITileCoordinatesListener* newListener, int slot);
    ITileCoordinatesListener* GetListener() const { return listener; }
    int GetListenerSlot() const { return listenerSlot; }

    bool HasGameState() const override;
    // The cell under "tileCoordinates".
    void FromJsonObject(const Json::CJsonNode& node) override;
    void ToJsonObject(Json::CJsonNode& node) const override;
    const char* GetComponentName() const override;

private:
    SP<TileCoordinatesComponentDescription> description;
    TileCoordinates tileCoordinates;
    ITileCoordinatesListener* listener;
    int listenerSlot;
};
} // namespace GenericSwitcher
