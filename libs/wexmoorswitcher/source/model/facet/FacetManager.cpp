#include "genericswitcher/model/facet/FacetManager.h"

#include <algorithm>

namespace GenericSwitcher
{
void FacetManager::AddEntity(const SP<Entity>& entity)
{
    entities.PushBack(entity);
    for (int i = 0; i < entityAddedCallbacks.GetSize(); ++i)
        entityAddedCallbacks[i](*this, entity);
    cellIndex.OnEntityAdded(*this, entity);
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
    CVector<const Entity*> sorted(doomed.GetSize());
    unsigned long long bits = 0;
    for (const SP<Entity>& entity : doomed)
    {
        sorted.PushBack(entity.Get());
        bits |= entity.IsNull() ? 0ull : entity->GetFacetListBits();
    }
    std::sort(sorted.begin(), sorted.end());
    // As one by one: each removal takes the first place the entity still holds, so an entity
    // added twice and removed once keeps its later place.
    CVector<bool> taken(sorted.GetSize());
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
