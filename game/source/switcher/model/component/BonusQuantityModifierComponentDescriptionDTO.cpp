/*
 * Accepts any JSON node, as it reads no settings.
 */
#include "switcher/model/component/BonusQuantityModifierComponentDescriptionDTO.h"

bool BonusQuantityModifierComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
