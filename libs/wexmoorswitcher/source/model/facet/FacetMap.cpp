#include "genericswitcher/model/facet/FacetMap.h"

namespace GenericSwitcher
{
void FacetMap::RemoveFacetsOfMarkedEntities(unsigned long long bits, bool withoutEntity) const
{
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (i < kListBits && (bits & BitOfList(i)) == 0)
            continue;
        entries[i].RemoveFacetsOfMarkedEntities(withoutEntity);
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
