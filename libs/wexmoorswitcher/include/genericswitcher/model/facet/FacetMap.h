#pragma once
// The facet lists of a level, one entry per facet kind, found by a linear search over at most
// a dozen kinds.

#include "core/base/IUncopyable.h"
#include "core/containers/CVector.h"
#include "genericswitcher/model/facet/FacetListEntry.h"

namespace GenericSwitcher
{
class FacetMap : private IUncopyable
{
public:
    // Adds an empty list of T unless there is one.
    template <typename T>
    void MakeFacetList()
    {
        if (FindEntry(ClassIdentityOf<T>()) < 0)
            entries.PushBack(FacetListEntry::Make<T>());
    }

    bool HasFacetList(ClassIdentity facetType) const { return FindEntry(facetType) >= 0; }

    // The list of T; null when none was made.
    template <typename T>
    CVector<SP<T>>* GetFacetList() const
    {
        const int index = FindEntry(ClassIdentityOf<T>());
        return index < 0 ? nullptr : static_cast<CVector<SP<T>>*>(entries[index].GetList());
    }

    // Every list drops the facets of the entity, in entry order.
    void RemoveFacetsThatReferToEntity(const SP<Entity>& entity) const;

private:
    int FindEntry(ClassIdentity facetType) const;

    CVector<FacetListEntry> entries;
};
} // namespace GenericSwitcher
