/*
 * Accepts whatever node it is given, as this kind reads no settings.
 */
#include "genericswitcher/model/component/CollectibleComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool CollectibleComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
