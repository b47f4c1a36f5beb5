/*
 * Defaults for a component without game state: Entity skips it when reading and writing state, and
 * its id is made from an empty name.
 */
#include "genericswitcher/entity/AbstractComponent.h"

namespace GenericSwitcher
{
bool AbstractComponent::HasGameState() const { return false; }

void AbstractComponent::FromJsonObject(const Json::CJsonNode&) {}

void AbstractComponent::ToJsonObject(Json::CJsonNode&) const {}

CStringId AbstractComponent::GetComponentId() const { return CStringId(GetComponentName()); }

const char* AbstractComponent::GetComponentName() const { return ""; }
} // namespace GenericSwitcher
