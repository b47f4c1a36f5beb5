/*
 * Accepts any JSON node, as it reads no settings.
 */
#include "switcher/model/component/MultiplierComponentDescriptionDTO.h"

bool MultiplierComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
