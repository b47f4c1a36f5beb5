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
    for (const SP<Entity>& entity : doomed)
        sorted.PushBack(entity.Get());
    std::sort(sorted.begin(), sorted.end());
    int kept = 0;
    for (int i = 0; i < entities.GetSize(); ++i)
    {
        if (std::binary_search(sorted.begin(), sorted.end(), entities[i].Get()))
            continue;
        if (kept != i)
            entities[kept] = entities[i];
        ++kept;
    }
    // The vacated slots would otherwise keep the entities alive.
    for (int i = kept; i < entities.GetSize(); ++i)
        entities[i] = SP<Entity>();
    entities.Resize(kept);
    facetMap.RemoveFacetsThatReferToEntities(sorted);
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
