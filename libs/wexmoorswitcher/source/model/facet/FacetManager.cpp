#include "genericswitcher/model/facet/FacetManager.h"

#include <algorithm>

namespace GenericSwitcher
{
void FacetManager::AddEntity(const SP<Entity>& entity)
{
    entities.PushBack(entity);
    const int kinds = entityAddedCallbacks.GetSize();
    if (entity.IsNull() || kinds > 64)
    {
        for (int i = 0; i < kinds; ++i)
        {
            if (conformanceTests[i](entity))
                entityAddedCallbacks[i](*this, entity);
        }
    }
    else
    {
        const unsigned long long conforming = ConformanceOf(entity).kinds;
        for (int i = 0; i < kinds; ++i)
        {
            if ((conforming & (1ull << i)) != 0)
                entityAddedCallbacks[i](*this, entity);
        }
    }
    cellIndex.OnEntityAdded(*this, entity);
}

const FacetManager::SConformance& FacetManager::ConformanceOf(const SP<Entity>& entity)
{
    const CVector<ClassIdentity>& keys = entity->GetComponentKeys();
    int found = -1;
    for (int i = 0; i < conformances.GetSize() && found < 0; ++i)
    {
        const CVector<ClassIdentity>& known = conformances[i].componentKeys;
        bool same = known.GetSize() == keys.GetSize();
        for (int k = 0; same && k < keys.GetSize(); ++k)
            same = known[k] == keys[k];
        if (same)
            found = i;
    }
    if (found < 0)
    {
        found = conformances.GetSize();
        conformances.Resize(found + 1);
        conformances[found].componentKeys = keys;
        conformances[found].kinds = 0;
        conformances[found].known = 0;
    }
    SConformance& conformance = conformances[found];
    // Kinds asked for since this list of components was last seen.
    for (; conformance.known < conformanceTests.GetSize(); ++conformance.known)
    {
        if (conformanceTests[conformance.known](entity))
            conformance.kinds |= 1ull << conformance.known;
    }
    return conformance;
}

void FacetManager::RemoveEntity(const SP<Entity>& entity)
{
    for (int i = 0; i < entities.GetSize(); ++i)
    {
        if (entities[i].Get() != entity.Get())
            continue;
        entities.RemoveElement(i);
        // The vacated slot would otherwise keep the entity alive.
        entities[entities.GetSize()] = SP<Entity>();
        break;
    }
    facetMap.RemoveFacetsThatReferToEntity(entity);
    cellIndex.OnEntityRemoved(*this, entity);
}

void FacetManager::RemoveEntities(const CVector<SP<Entity>>& doomed)
{
    // The kept lists serve every removal but one made while they are in use.
    CVector<const Entity*> ownOrder;
    CVector<bool> ownTaken;
    const bool nested = removing;
    CVector<const Entity*>& sorted = nested ? ownOrder : removalOrder;
    CVector<bool>& taken = nested ? ownTaken : removalTaken;
    removing = true;
    sorted.Clear();
    unsigned long long bits = 0;
    for (const SP<Entity>& entity : doomed)
    {
        sorted.PushBack(entity.Get());
        bits |= entity.IsNull() ? 0ull : entity->GetFacetListBits();
    }
    std::sort(sorted.begin(), sorted.end());
    // As one by one: each removal takes the first place the entity still holds, so an entity
    // added twice and removed once keeps its later place.
    taken.Clear();
    taken.Resize(sorted.GetSize());
    int kept = 0;
    for (int i = 0; i < entities.GetSize(); ++i)
    {
        const Entity* entity = entities[i].Get();
        int at = static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), entity) - sorted.begin());
        while (at < sorted.GetSize() && sorted[at] == entity && taken[at])
            ++at;
        if (at < sorted.GetSize() && sorted[at] == entity)
        {
            taken[at] = true;
            continue;
        }
        if (kept != i)
            entities[kept] = entities[i];
        ++kept;
    }
    // The vacated slots would otherwise keep the entities alive.
    for (int i = kept; i < entities.GetSize(); ++i)
        entities[i] = SP<Entity>();
    entities.Resize(kept);
    facetMap.RemoveFacetsThatReferToEntities(sorted, bits);
    for (const SP<Entity>& entity : doomed)
        cellIndex.OnEntityRemoved(*this, entity);
    removing = nested;
}

bool FacetManager::IsKeptCurrent(ClassIdentity facetType) const
{
    for (int i = 0; i < keptCurrent.GetSize(); ++i)
    {
        if (keptCurrent[i] == facetType)
            return true;
    }
    return false;
}
} // namespace GenericSwitcher
