/*
 * Counts the hits an object can still take and picks the animation name that fits its damage.
 * Health starts at the description's full value, falls by one with each DecreaseCurrentHealth, and
 * is the only value saved and restored.
 */
#include "genericswitcher/model/component/DestructibleComponent.h"

#include "json/CJsonNode.h"

namespace GenericSwitcher
{
DestructibleComponent::DestructibleComponent(const SP<DestructibleComponentDescription>& description)
    : description(description), currentHealth(description->GetHealth())
{
}

void DestructibleComponent::DecreaseCurrentHealth()
{
    // Further hits at 0 change nothing, so the damage stage never passes full health.
    if (currentHealth > 0)
        --currentHealth;
}

const CString& DestructibleComponent::GetCurrentHealthStageAnimationName() const
{
    // Static, so the returned reference stays valid after the call.
    static const CString empty("");
    const CVector<CString>& names = description->GetHealthStageAnimationNames();
    // A restored state may hold any health, so the stage is checked against the list.
    const int stage = description->GetHealth() - currentHealth;
    // With full health 3, health 3 is stage 0 and health 1 is stage 2; a restored health of 5
    // gives -2 and the empty name.
    if (stage < 0 || stage >= names.GetSize())
        return empty;
    return names[stage];
}

bool DestructibleComponent::HasGameState() const { return true; }

void DestructibleComponent::FromJsonObject(const Json::CJsonNode& node)
{
    // A missing or non-integer value restores 0, not full health.
    const Json::CJsonNode* value = node.GetObjectValue("currentHealth");
    currentHealth = value != nullptr && value->GetType() == Json::CJsonNode::JSON_INTEGER
                        ? static_cast<int>(static_cast<unsigned int>(value->GetInteger()))
                        : 0;
    // Health never goes below 0, not even in a hand-edited state.
    if (currentHealth < 0)
        currentHealth = 0;
}

void DestructibleComponent::ToJsonObject(Json::CJsonNode& node) const
{
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
        return;
    node.AddObjectValue("currentHealth", static_cast<long long>(currentHealth));
}

const char* DestructibleComponent::GetComponentName() const { return "DestructibleComponent"; }
} // namespace GenericSwitcher
