#pragma once
// The list of all facets of one kind, held untyped with the functions that release it and
// drop an entity's facets from it. Assigning an entry moves its list, so that each list has
// exactly one owner while the entries sit in (and move inside) a CVector.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/util/ClassIdentity.h"

namespace GenericSwitcher
{
class FacetListEntry
{
public:
    typedef void (*ReleaseFunction)(void* list);
    // Drops the facets whose entities bear a removal mark, and those without an entity when
    // asked to.
    typedef void (*RemoveMarkedFunction)(void* list, bool withoutEntity);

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
        return entry;
    }

    // Releases the list and forgets the type and functions.
    void Reset();

    ClassIdentity GetFacetType() const { return facetType; }
    void* GetList() const { return list; }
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

    // The others move up once each, keeping their order, by exchange rather than by copy; the
    // vacated slots are cleared, so no entity is kept alive past the end of the list.
    template <typename T>
    static void RemoveFacetsOfMarkedEntities(void* untypedList, bool withoutEntity)
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(untypedList);
        const int size = facets.GetSize();
        int i = 0;
        while (i < size && !IsMarked(facets[i]->GetOwnEntity(), withoutEntity))
            ++i;
        if (i == size)
            return;
        int kept = i;
        for (++i; i < size; ++i)
        {
            if (!IsMarked(facets[i]->GetOwnEntity(), withoutEntity))
                facets[kept++].Swap(facets[i]);
        }
        for (i = kept; i < size; ++i)
            facets[i] = SP<T>();
        facets.Resize(kept);
    }

    ClassIdentity facetType;
    ReleaseFunction releaseFunction;
    RemoveMarkedFunction removeMarkedFunction;
    void* list;
};
} // namespace GenericSwitcher
