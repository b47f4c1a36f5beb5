#include "genericswitcher/entity/Entity.h"

#include "core/base/CLog.h"
#include "core/strings/qvString.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"

namespace GenericSwitcher
{
namespace
{
// The value of the member named name that follows skip earlier members of that name.
const Json::CJsonNode* FindMember(const Json::CJsonNode& node, const char* name, int skip)
{
    if (skip == 0)
        return node.GetObjectValue(name);
    const Json::CJsonObject* members = node.GetType() == Json::CJsonNode::JSON_OBJECT ? node.GetObject() : nullptr;
    for (int i = 0; members != nullptr && i < members->GetSize(); ++i)
    {
        const Json::CJsonNamedNode* member = (*members)[i];
        if (member->GetName() == nullptr || qvStrCmp(member->GetName(), name) != 0)
            continue;
        if (skip-- == 0)
            return member->GetValue();
    }
    return nullptr;
}
} // namespace

int ComponentSlotOf(ClassIdentity identity)
{
    // Open addressing over the identities' addresses; a program has a few dozen component
    // classes, and a full table numbers the rest past the bits.
    static constexpr int kTableSize = 256;
    static ClassIdentity identities[kTableSize];
    static int slots[kTableSize];
    static int numbered = 0;
    unsigned long at = (identity >> 4) % kTableSize;
    for (int probes = 0; probes < kTableSize; ++probes, at = (at + 1) % kTableSize)
    {
        if (identities[at] == identity)
            return slots[at];
        if (identities[at] == 0)
        {
            identities[at] = identity;
            slots[at] = numbered++;
            return slots[at];
        }
    }
    return kTableSize;
}

Entity::Entity(unsigned int entityId) : entityId(entityId), components(inlineComponents) {}

void Entity::AddComponent(const SP<AbstractComponent>& component)
{
    SP<AbstractComponent> copy(component);
    AddComponent(static_cast<SP<AbstractComponent>&&>(copy));
}

void Entity::AddComponent(SP<AbstractComponent>&& component)
{
    if (numberOfComponents == componentCapacity)
        GrowComponents(2 * componentCapacity);
    const ClassIdentity identity = component.IsNull() ? 0 : DynamicClassIdentityOf(*component);
    const int place = numberOfComponents++;
    components[place].key = identity;
    // The places past the last component are empty.
    components[place].component.Swap(component);
    if (identity == 0)
        return;
    const int slot = ComponentSlotOf(identity);
    if (slot >= kComponentBits || ((componentBits >> slot) & 1ull) != 0)
        return;
    componentBits |= 1ull << slot;
    placeOfSlot[slot] = place < kUnplaced ? static_cast<unsigned char>(place) : kUnplaced;
}

void Entity::ReserveComponents(int count)
{
    if (count > componentCapacity)
        GrowComponents(count);
}

void Entity::GrowComponents(int capacity)
{
    CVector<SComponent> grown;
    grown.Resize(capacity);
    for (int i = 0; i < numberOfComponents; ++i)
    {
        grown[i].key = components[i].key;
        grown[i].component.Swap(components[i].component);
    }
    // Replaces the old heap storage, if any, whose places the swaps emptied.
    moreComponents = grown;
    components = moreComponents.GetData();
    componentCapacity = capacity;
}

SP<AbstractComponent> Entity::FindComponent(ClassIdentity identity) const
{
    for (int i = 0; i < numberOfComponents; ++i)
    {
        if (components[i].key == identity)
            return components[i].component;
    }
    return SP<AbstractComponent>();
}

AbstractComponent* Entity::PeekComponent(ClassIdentity identity) const
{
    for (int i = 0; i < numberOfComponents; ++i)
    {
        if (components[i].key == identity)
            return components[i].component.Get();
    }
    return nullptr;
}

bool Entity::HasComponent(ClassIdentity identity) const
{
    for (int i = 0; i < numberOfComponents; ++i)
    {
        if (components[i].key == identity)
            return !components[i].component.IsNull();
    }
    return false;
}

bool Entity::HasGameState() const { return true; }

void Entity::FromJsonObject(const Json::CJsonNode& node)
{
    for (int i = 0; i < numberOfComponents; ++i)
    {
        const SP<AbstractComponent>& component = components[i].component;
        if (component.IsNull() || !component->HasGameState())
            continue;
        // Two stateful components of one kind wrote two members of one name, in component
        // order; each reads back its own.
        const char* name = component->GetComponentName();
        int earlier = 0;
        for (int j = 0; j < i; ++j)
        {
            const SP<AbstractComponent>& before = components[j].component;
            if (!before.IsNull() && before->HasGameState() && qvStrCmp(before->GetComponentName(), name) == 0)
                ++earlier;
        }
        // A state without the component's member leaves the component as it was made.
        const Json::CJsonNode* member = FindMember(node, name, earlier);
        if (member != nullptr)
            component->FromJsonObject(*member);
    }
}

void Entity::ToJsonObject(Json::CJsonNode& node) const
{
    // Members added to anything but an object would be left unattached.
    if (node.GetType() != Json::CJsonNode::JSON_OBJECT)
    {
        CLog::Error("Entity %u: state can only be written into a JSON object", entityId);
        return;
    }
    for (int i = 0; i < numberOfComponents; ++i)
    {
        const SP<AbstractComponent>& component = components[i].component;
        if (component.IsNull() || !component->HasGameState())
            continue;
        Json::CJsonNode* member = node.AddObjectValue(component->GetComponentName(), Json::CJsonNode::JSON_OBJECT);
        component->ToJsonObject(*member);
    }
    node.AddObjectValue("id", static_cast<long long>(entityId));
}
} // namespace GenericSwitcher
