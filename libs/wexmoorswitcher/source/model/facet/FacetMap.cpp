/*
 * Finds facet lists by type and takes the facets of doomed entities out of them, leaving alone
 * those lists that none of the entities is marked as being in.
 */
#include "genericswitcher/model/facet/FacetMap.h"

namespace GenericSwitcher
{
void FacetMap::RemoveFacetsOfMarkedEntities(const FacetListEntry::SDoomed& doomed, unsigned long long bits,
                                            bool withoutEntity) const
{
    // Read once here for every list.
    FacetListEntry::SSearch search;
    // A null entity has no add order to search by, and Prepare would stop at it.
    if (!withoutEntity)
        search.Prepare(doomed);
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        // Only lists numbered below kListBits can be skipped by their bit; the later ones are
        // always visited.
        if (i < kListBits && (bits & BitOfList(i)) == 0)
            continue;
        entries[i].RemoveFacetsOfMarkedEntities(search, BitOfList(i), withoutEntity);
    }
}

// Compares one by one and returns -1 when no list of this type exists yet, so callers must test
// before indexing.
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
