/*
 * Succeeds for any node; ids are never read from here.
 */
#include "genericswitcher/model/component/InstanceIdComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool InstanceIdComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
