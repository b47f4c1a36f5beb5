#pragma once
// The list of all facets of one kind, held untyped with the functions that release it and
// drop an entity's facets from it. Assigning an entry moves its list, so that each list has
// exactly one owner while the entries sit in (and move inside) a CVector.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/util/ClassIdentity.h"

#include <algorithm>

namespace GenericSwitcher
{
class FacetListEntry
{
public:
    typedef void (*ReleaseFunction)(void* list);
    typedef void (*RemoveFunction)(void* list, const SP<Entity>& entity);
    // The entities sorted by address.
    typedef void (*RemoveManyFunction)(void* list, const CVector<const Entity*>& entities);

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
        entry.removeFunction = &RemoveFacetsOfEntity<T>;
        entry.removeManyFunction = &RemoveFacetsOfEntities<T>;
        entry.list = new CVector<SP<T>>();
        return entry;
    }

    // Releases the list and forgets the type and functions.
    void Reset();

    ClassIdentity GetFacetType() const { return facetType; }
    void* GetList() const { return list; }
    void RemoveFacetsOfEntity(const SP<Entity>& entity) const;
    // Drops the facets of all these entities (sorted by address) in one pass.
    void RemoveFacetsOfEntities(const CVector<const Entity*>& entities) const;

private:
    template <typename T>
    static void ReleaseList(void* list)
    {
        delete static_cast<CVector<SP<T>>*>(list);
    }

    // From the last facet to the first, keeping the order of the others. The vacated slot is
    // cleared at once, so the entity is not kept alive past the end of the list.
    template <typename T>
    static void RemoveFacetsOfEntity(void* untypedList, const SP<Entity>& entity)
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(untypedList);
        for (int i = facets.GetSize() - 1; i >= 0; --i)
        {
            if (facets[i]->GetOwnEntity() != entity.Get())
                continue;
            facets.RemoveElement(i);
            facets[facets.GetSize()] = SP<T>();
        }
    }

    // Whether the entity is among these, sorted by address; a few are compared one by one.
    static bool IsAmong(const Entity* entity, const CVector<const Entity*>& entities)
    {
        if (entities.GetSize() > 8)
            return std::binary_search(entities.begin(), entities.end(), entity);
        for (const Entity* among : entities)
        {
            if (among == entity)
                return true;
        }
        return false;
    }

    // The others move up once each, keeping their order; the vacated slots are cleared.
    template <typename T>
    static void RemoveFacetsOfEntities(void* untypedList, const CVector<const Entity*>& entities)
    {
        CVector<SP<T>>& facets = *static_cast<CVector<SP<T>>*>(untypedList);
        const int size = facets.GetSize();
        int i = 0;
        while (i < size && !IsAmong(facets[i]->GetOwnEntity(), entities))
            ++i;
        if (i == size)
            return;
        int kept = i;
        for (++i; i < size; ++i)
        {
            if (!IsAmong(facets[i]->GetOwnEntity(), entities))
                facets[kept++] = facets[i];
        }
        for (i = kept; i < size; ++i)
            facets[i] = SP<T>();
        facets.Resize(kept);
    }

    ClassIdentity facetType;
    ReleaseFunction releaseFunction;
    RemoveFunction removeFunction;
    RemoveManyFunction removeManyFunction;
    void* list;
};
} // namespace GenericSwitcher
