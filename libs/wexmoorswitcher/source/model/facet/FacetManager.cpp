#include "genericswitcher/model/facet/FacetManager.h"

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
