/*
 * Reads nothing from the node and reports success, even for unexpected content.
 */
#include "genericswitcher/model/component/CollectionPointComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool CollectionPointComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
