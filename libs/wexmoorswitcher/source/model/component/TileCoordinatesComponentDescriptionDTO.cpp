/*
 * Accepts any node without reading it, so parsing cannot fail here.
 */
#include "genericswitcher/model/component/TileCoordinatesComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool TileCoordinatesComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
