#pragma once
// The list of all facets of one kind, held untyped with the functions that release it and
// drop an entity's facets from it. Assigning an entry moves its list, so that each list has
// exactly one owner while the entries sit in (and move inside) a CVector.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/util/ClassIdentity.h"

#include <cstring>
#include <new>

namespace GenericSwitcher
{
class FacetListEntry
{
public:
    typedef void (*ReleaseFunction)(void* list);
    // Drops the facets whose entities bear a removal mark, and those without an entity when
    // asked to.
    typedef void (*RemoveMarkedFunction)(void* list, CVector<const Entity*>& owners, bool withoutEntity);

    FacetListEntry();
    FacetListEntry(const FacetListEntry&) = delete;
    FacetListEntry(FacetListEntry&& source);
    ~FacetListEntry();

    // Takes the source's list and leaves the source empty.
    FacetListEntry& operator=(const FacetListEntry& source);

    // An entry with a new empty list of T.
    template <typename T>
    static FacetListEntry Make()
    {
        FacetListEntry entry;
        entry.facetType = ClassIdentityOf<T>();
        entry.releaseFunction = &ReleaseList<T>;
        entry.removeMarkedFunction = &RemoveFacetsOfMarkedEntities<T>;
        entry.list = new CVector<SP<T>>();
        entry.owners = new CVector<const Entity*>();
        return entry;
    }

    // Releases the list and forgets the type and functions.
    void Reset();

    ClassIdentity GetFacetType() const { return facetType; }
    void* GetList() const { return list; }
    // Appends a facet to the list of T, with its entity beside it.
    template <typename T>
    void PushFacet(const SP<T>& facet) const
    {
        static_cast<CVector<SP<T>>*>(list)->PushBack(facet);
        owners->PushBack(facet->GetOwnEntity());
    }
    // The same for a facet made for the list, swapped into its place without count traffic;
    // the caller's SP is left with what the place held, an empty one or a facet let go of.
    template <typename T>
    void PushNewFacet(SP<T>& facet) const
    {
        owners->PushBack(facet->GetOwnEntity());
        static_cast<CVector<SP<T>>*>(list)->PushBackKept().Swap(facet);
    }
    // Drops the facets of the entities that bear a removal mark, and those without an entity
    // when asked to, in one pass.
    void RemoveFacetsOfMarkedEntities(bool withoutEntity) const;

private:
    template <typename T>
    static void ReleaseList(void* list)
    {
        delete static_cast<CVector<SP<T>>*>(list);
    }

    static bool IsMarked(const Entity* entity, bool withoutEntity)
    {
        return entity != nullptr ? entity->GetRemovalMark() != 0 : withoutEntity;
    }

    // The scan reads the entities beside the list rather than through each facet. The kept
    // facets move up in runs, their bits shifted without touching counts, keeping their order;
    // the doomed ones are released as they are met, and the slots past the end are left null,
    // so no entity is kept alive past the end of the list.
    template <typename T>
    static void RemoveFacetsOfMarkedEntities(void* untypedList, CVector<const Entity*>& owners, bool withoutEntity)
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(untypedList);
        const int size = facets.GetSize();
        const Entity** owner = owners.GetData();
        int i = 0;
        while (i < size && !IsMarked(owner[i], withoutEntity))
            ++i;
        if (i == size)
            return;
        SP<T>* slots = facets.GetData();
        int kept = i;
        while (i < size)
        {
            // Slot i is doomed; the run after it up to the next doomed one is kept.
            slots[i] = SP<T>();
            const int run = ++i;
            while (i < size && !IsMarked(owner[i], withoutEntity))
                ++i;
            if (i > run)
            {
                std::memmove(static_cast<void*>(slots + kept), static_cast<const void*>(slots + run),
                             static_cast<size_t>(i - run) * sizeof(SP<T>));
                std::memmove(static_cast<void*>(owner + kept), static_cast<const void*>(owner + run),
                             static_cast<size_t>(i - run) * sizeof(const Entity*));
                kept += i - run;
            }
        }
        // What is left there is null or a stale copy of a moved facet: forgotten, not released.
        for (i = kept; i < size; ++i)
            new (static_cast<void*>(slots + i)) SP<T>();
        facets.Resize(kept);
        owners.Resize(kept);
    }

    ClassIdentity facetType;
    ReleaseFunction releaseFunction;
    RemoveMarkedFunction removeMarkedFunction;
    void* list;
    // The entity of each facet of the list, at the same positions.
    CVector<const Entity*>* owners;
};
} // namespace GenericSwitcher
