/*
 * Reads nothing from the node and reports success whatever it holds.
 */
#include "genericswitcher/model/component/PathBlockingComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool PathBlockingComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
