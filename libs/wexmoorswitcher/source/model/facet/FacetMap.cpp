#include "genericswitcher/model/facet/FacetMap.h"

namespace GenericSwitcher
{
void FacetMap::RemoveFacetsThatReferToEntity(const SP<Entity>& entity) const
{
    for (const FacetListEntry& entry : entries)
        entry.RemoveFacetsOfEntity(entity);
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
