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
    // The entity of a facet of the list, with the order its manager added it in.
    struct SOwner
    {
        const Entity* entity;
        unsigned long long addOrder;
    };
    // The entities of the facets of a list, at the same positions, and whether their add
    // orders rise strictly along the list, so that each is found by search.
    struct SOwners
    {
        CVector<SOwner> owners;
        bool ordered = true;
    };
    // The entities a removal takes out, as marked.
    struct SDoomed
    {
        const SP<Entity>* entities;
        int count;
    };
    // The doomed entities rising by add order, each once, with their facet-list bits, read
    // once for all lists; the lists are searched for them only when `searchable`.
    struct SSearch
    {
        static constexpr int kMaxEntities = 16;

        // Not searchable with an empty place among the doomed, one never added, two that
        // share an order, or more than a search saves.
        void Prepare(const SDoomed& doomed);

        SOwner entities[kMaxEntities];
        unsigned long long bits[kMaxEntities];
        // Where each was found in the last list searched, or -1: the lists mostly hold the same
        // entities, so the next list is looked at there first.
        int hints[kMaxEntities];
        int count = 0;
        bool searchable = false;
    };

    typedef void (*ReleaseFunction)(void* list);
    // Drops the facets whose entities bear a removal mark, and those without an entity when
    // asked to; the list's bit tells which of the doomed have a facet there.
    typedef void (*RemoveMarkedFunction)(void* list, SOwners& owners, SSearch& doomed, unsigned long long listBit,
                                         bool withoutEntity);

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
        entry.owners = new SOwners();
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
        PushOwner(facet->GetOwnEntity());
    }
    // The same for a facet made for the list, swapped into its place without count traffic;
    // the caller's SP is left with what the place held, an empty one or a facet let go of.
    template <typename T>
    void PushNewFacet(SP<T>& facet) const
    {
        PushOwner(facet->GetOwnEntity());
        static_cast<CVector<SP<T>>*>(list)->PushBackKept().Swap(facet);
    }
    // Room for count more facets of T and their entities.
    template <typename T>
    void Reserve(int count) const
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(list);
        facets.Reserve(facets.GetSize() + count);
        owners->owners.Reserve(owners->owners.GetSize() + count);
    }
    // Drops the facets of the entities that bear a removal mark, and those without an entity
    // when asked to, in one pass. The doomed are those marked; the bit is the list's among
    // an entity's facet-list bits, zero when the list has none.
    void RemoveFacetsOfMarkedEntities(SSearch& doomed, unsigned long long listBit, bool withoutEntity) const;

private:
    // Notes a pushed facet's entity and whether the add orders still rise.
    void PushOwner(const Entity* entity) const
    {
        const unsigned long long addOrder = entity != nullptr ? entity->GetAddOrder() : 0ull;
        CVector<SOwner>& entities = owners->owners;
        if (addOrder == 0 || (entities.GetSize() > 0 && addOrder <= entities[entities.GetSize() - 1].addOrder))
            owners->ordered = false;
        entities.PushBack(SOwner{entity, addOrder});
    }

    template <typename T>
    static void ReleaseList(void* list)
    {
        delete static_cast<CVector<SP<T>>*>(list);
    }

    static bool IsMarked(const Entity* entity, bool withoutEntity)
    {
        return entity != nullptr ? entity->GetRemovalMark() != 0 : withoutEntity;
    }

    // The positions of the facets of the doomed entities in an ordered list, rising, each
    // entity found by its add order; false when one with the list's bit is not found that
    // way (it was added elsewhere or out of order), so that the list must be read whole.
    static bool FindDoomedPositions(const CVector<SOwner>& owners, SSearch& doomed, unsigned long long listBit,
                                    int* positions, int& found);

    // The scan reads the entities beside the list rather than through each facet; an ordered
    // list is not read at all but searched for each doomed entity. The kept facets move up in
    // runs, their bits shifted without touching counts, keeping their order; the doomed ones
    // are released in list order, and the slots past the end are left null, so no entity is
    // kept alive past the end of the list.
    template <typename T>
    static void RemoveFacetsOfMarkedEntities(void* untypedList, SOwners& ownerList, SSearch& doomed,
                                             unsigned long long listBit, bool withoutEntity)
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(untypedList);
        CVector<SOwner>& owners = ownerList.owners;
        const int size = facets.GetSize();
        SOwner* owner = owners.GetData();
        int positions[SSearch::kMaxEntities];
        int found = 0;
        const bool searched = ownerList.ordered && doomed.searchable && !withoutEntity && listBit != 0 &&
                              FindDoomedPositions(owners, doomed, listBit, positions, found);
        int next = 0;
        // The next doomed position from `from` on; size when there is none.
        const auto nextDoomed = [&](int from)
        {
            if (searched)
                return next < found ? positions[next++] : size;
            while (from < size && !IsMarked(owner[from].entity, withoutEntity))
                ++from;
            return from;
        };
        int i = nextDoomed(0);
        if (i == size)
            return;
        SP<T>* slots = facets.GetData();
        int kept = i;
        while (i < size)
        {
            // Slot i is doomed; the run after it up to the next doomed one is kept.
            slots[i] = SP<T>();
            const int run = i + 1;
            i = nextDoomed(run);
            if (i > run)
            {
                std::memmove(static_cast<void*>(slots + kept), static_cast<const void*>(slots + run),
                             static_cast<size_t>(i - run) * sizeof(SP<T>));
                std::memmove(static_cast<void*>(owner + kept), static_cast<const void*>(owner + run),
                             static_cast<size_t>(i - run) * sizeof(SOwner));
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
    SOwners* owners;
};
} // namespace GenericSwitcher
