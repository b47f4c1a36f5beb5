#include "genericswitcher/model/facet/FacetListEntry.h"

namespace GenericSwitcher
{
FacetListEntry::FacetListEntry()
    : facetType(0), releaseFunction(nullptr), removeFunction(nullptr), removeManyFunction(nullptr), list(nullptr)
{
}

FacetListEntry::FacetListEntry(FacetListEntry&& source)
    : facetType(0), releaseFunction(nullptr), removeFunction(nullptr), removeManyFunction(nullptr), list(nullptr)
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
    removeFunction = from.removeFunction;
    removeManyFunction = from.removeManyFunction;
    list = from.list;
    // The source no longer owns the list; its reset releases nothing.
    from.list = nullptr;
    from.Reset();
    return *this;
}

void FacetListEntry::Reset()
{
    if (releaseFunction != nullptr && list != nullptr)
        releaseFunction(list);
    facetType = 0;
    releaseFunction = nullptr;
    removeFunction = nullptr;
    removeManyFunction = nullptr;
    list = nullptr;
}

void FacetListEntry::RemoveFacetsOfEntity(const SP<Entity>& entity) const
{
    if (removeFunction != nullptr && list != nullptr)
        removeFunction(list, entity);
}

void FacetListEntry::RemoveFacetsOfEntities(const CVector<const Entity*>& entities) const
{
    if (removeManyFunction != nullptr && list != nullptr)
        removeManyFunction(list, entities);
}
} // namespace GenericSwitcher
