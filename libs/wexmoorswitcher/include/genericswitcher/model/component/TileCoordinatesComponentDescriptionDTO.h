#pragma once
// Settings of the "tileCoordinates" component kind; it has none, the cell is set on the board.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class TileCoordinatesComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
