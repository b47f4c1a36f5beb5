#include "genericswitcher/model/facet/FacetListEntry.h"

namespace GenericSwitcher
{
FacetListEntry::FacetListEntry()
    : facetType(0), releaseFunction(nullptr), removeMarkedFunction(nullptr), list(nullptr), owners(nullptr)
{
}

FacetListEntry::FacetListEntry(FacetListEntry&& source)
    : facetType(0), releaseFunction(nullptr), removeMarkedFunction(nullptr), list(nullptr), owners(nullptr)
{
    *this = source;
}

FacetListEntry::~FacetListEntry() { Reset(); }

FacetListEntry& FacetListEntry::operator=(const FacetListEntry& source)
{
    if (&source == this)
        return *this;
    Reset();
    FacetListEntry& from = const_cast<FacetListEntry&>(source);
    facetType = from.facetType;
    releaseFunction = from.releaseFunction;
    removeMarkedFunction = from.removeMarkedFunction;
    list = from.list;
    owners = from.owners;
    // The source no longer owns the list; its reset releases nothing.
    from.list = nullptr;
    from.owners = nullptr;
    from.Reset();
    return *this;
}

void FacetListEntry::Reset()
{
    if (releaseFunction != nullptr && list != nullptr)
        releaseFunction(list);
    delete owners;
    facetType = 0;
    releaseFunction = nullptr;
    removeMarkedFunction = nullptr;
    list = nullptr;
    owners = nullptr;
}

void FacetListEntry::RemoveFacetsOfMarkedEntities(bool withoutEntity) const
{
    if (removeMarkedFunction != nullptr && list != nullptr)
        removeMarkedFunction(list, *owners, withoutEntity);
}
} // namespace GenericSwitcher
