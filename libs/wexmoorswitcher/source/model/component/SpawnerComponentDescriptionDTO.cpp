/*
 * Succeeds for any node, since this kind reads no settings.
 */
#include "genericswitcher/model/component/SpawnerComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool SpawnerComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
