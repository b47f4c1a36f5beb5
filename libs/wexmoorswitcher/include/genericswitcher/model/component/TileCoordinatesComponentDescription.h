#pragma once
// The shared description of the "tileCoordinates" kind: the cell every new object of the type
// starts in, (0, 0), until the board places it.

#include "genericswitcher/entity/TileCoordinates.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class TileCoordinatesComponentDescription : public IComponentDescription
{
public:
    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    const TileCoordinates& GetTileCoordinates() const { return tileCoordinates; }

private:
    TileCoordinates tileCoordinates;
};
} // namespace GenericSwitcher
