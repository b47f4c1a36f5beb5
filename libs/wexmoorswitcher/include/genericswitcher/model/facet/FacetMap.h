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
    // Adds an empty list of T unless there is one; the list's position among the lists.
    template <typename T>
    int MakeFacetList()
    {
        const int index = FindEntry(ClassIdentityOf<T>());
        if (index >= 0)
            return index;
        entries.PushBack(FacetListEntry::Make<T>());
        return entries.GetSize() - 1;
    }

    // The position of the list of T; -1 when none was made.
    template <typename T>
    int FindFacetListPosition() const
    {
        return FindEntry(ClassIdentityOf<T>());
    }

    // The list at a position MakeFacetList gave for T.
    template <typename T>
    CVector<SP<T>>& GetFacetListAt(int index) const
    {
        return *static_cast<CVector<SP<T>>*>(entries[index].GetList());
    }

    // Appends a facet to the list at a position MakeFacetList gave for T.
    template <typename T>
    void PushFacetAt(int index, const SP<T>& facet) const
    {
        entries[index].PushFacet<T>(facet);
    }

    // Appends a facet made for the list, leaving the caller's SP as PushNewFacet does.
    template <typename T>
    void PushNewFacetAt(int index, SP<T>& facet) const
    {
        entries[index].PushNewFacet<T>(facet);
    }

    // Room for count more facets in the list at a position MakeFacetList gave for T.
    template <typename T>
    void ReserveFacetsAt(int index, int count) const
    {
        entries[index].Reserve<T>(count);
    }

    bool HasFacetList(ClassIdentity facetType) const { return FindEntry(facetType) >= 0; }

    // The list of T; null when none was made.
    template <typename T>
    CVector<SP<T>>* GetFacetList() const
    {
        const int index = FindEntry(ClassIdentityOf<T>());
        return index < 0 ? nullptr : static_cast<CVector<SP<T>>*>(entries[index].GetList());
    }

    // Every list the bits (those of the marked entities together) name drops the facets of
    // the entities that bear a removal mark, in entry order; lists past the bits' width are
    // always searched. An entity's bits stay: a bit too many costs one search, one too few
    // would leave a facet behind.
    void RemoveFacetsOfMarkedEntities(const FacetListEntry::SDoomed& doomed, unsigned long long bits,
                                      bool withoutEntity) const;

    // The bit of the list at this position in an entity's facet-list bits; none past the
    // bits' width.
    static unsigned long long BitOfList(int index) { return index < kListBits ? 1ull << index : 0ull; }

private:
    static constexpr int kListBits = 64;

    int FindEntry(ClassIdentity facetType) const;

    CVector<FacetListEntry> entries;
};
} // namespace GenericSwitcher
