#include "genericswitcher/model/facet/FacetMap.h"

namespace GenericSwitcher
{
void FacetMap::RemoveFacetsThatReferToEntity(const SP<Entity>& entity) const
{
    const unsigned long long bits = entity.IsNull() ? 0ull : entity->GetFacetListBits();
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (i < kListBits && (bits & BitOfList(i)) == 0)
            continue;
        entries[i].RemoveFacetsOfEntity(entity);
    }
}

void FacetMap::RemoveFacetsThatReferToEntities(const CVector<const Entity*>& entities, unsigned long long bits) const
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (i < kListBits && (bits & BitOfList(i)) == 0)
            continue;
        entries[i].RemoveFacetsOfEntities(entities);
    }
}

int FacetMap::FindEntry(ClassIdentity facetType) const
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (entries[i].GetFacetType() == facetType)
            return i;
    }
    return -1;
}
} // namespace GenericSwitcher
