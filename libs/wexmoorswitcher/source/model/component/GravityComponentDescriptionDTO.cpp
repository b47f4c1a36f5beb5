/*
 * Succeeds for any node, since this kind reads no settings.
 */
#include "genericswitcher/model/component/GravityComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool GravityComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
