#pragma once
// Every entity of a level, with one list per facet kind that has been asked for. A list is
// filled from the entities present when its kind is first asked for and kept current as
// entities come and go, so a request returns the stored list without visiting the entities.
// Its cell index files the board objects by cell once a board has started it.

#include "core/base/IUncopyable.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"
#include "genericswitcher/model/board/BoardCellIndex.h"
#include "genericswitcher/model/facet/FacetMap.h"
#include "genericswitcher/model/facet/FacetUtils.h"

namespace GenericSwitcher
{
class FacetManager : private IUncopyable
{
public:
    // Appends the entity and files it under every existing kind it conforms to, then in the
    // cell index.
    void AddEntity(const SP<Entity>& entity);
    const CVector<SP<Entity>>& GetEntities() const { return entities; }

    // All facets of kind T, in the order their entities were added. The first request makes
    // the list from all entities; from then on adding and removing keep it current (an
    // entity's components never change once it is added), so an empty list stays empty
    // without visiting the entities again.
    template <typename T>
    const CVector<SP<T>>& GetFacetTypeInstancesNonConst()
    {
        CVector<SP<T>>* facets = facetMap.GetFacetList<T>();
        if (facets != nullptr && IsKeptCurrent(ClassIdentityOf<T>()))
            return *facets;
        entityAddedCallbacks.PushBack(&AddFacetAt<T>);
        conformanceTests.PushBack(&ConformsTo<T>);
        keptCurrent.PushBack(ClassIdentityOf<T>());
        const int list = facetMap.MakeFacetList<T>();
        keptLists.PushBack(list);
        facets = &facetMap.GetFacetListAt<T>(list);
        if (facets->GetSize() == 0)
        {
            // Counted first, so that the list and its entities take their storage at once.
            int conforming = 0;
            for (const SP<Entity>& entity : entities)
                conforming += T::EntityConformsToFacet(entity) ? 1 : 0;
            if (conforming > 0)
                facetMap.ReserveFacetsAt<T>(list, conforming);
            for (const SP<Entity>& entity : entities)
                AttemptAddFacetForEntity<T>(entity);
        }
        return *facets;
    }

    // The list of T as it stands, neither made nor refilled; null when none was made.
    template <typename T>
    const CVector<SP<T>>* FindFacetList() const
    {
        return facetMap.GetFacetList<T>();
    }

    // Where the list of T stands among the lists, which never move; -1 when none was made.
    template <typename T>
    int FindFacetListPosition() const
    {
        return facetMap.FindFacetListPosition<T>();
    }

    // The list at a position FindFacetListPosition gave for T.
    template <typename T>
    const CVector<SP<T>>& GetFacetListAt(int position) const
    {
        return facetMap.GetFacetListAt<T>(position);
    }

    // What stands on each cell; it files nothing until a board starts it.
    BoardCellIndex& GetCellIndex() { return cellIndex; }
    const BoardCellIndex& GetCellIndex() const { return cellIndex; }

    template <typename T>
    void AttemptAddFacetForEntity(const SP<Entity>& entity)
    {
        if (T::EntityConformsToFacet(entity))
            AddFacet<T>(*this, entity);
    }

    // Takes the facet's entity out of the level: off the entity list and out of every
    // facet list. An empty facet changes nothing.
    template <typename T>
    void RemoveEntityByFacet(const SP<T>& facet)
    {
        if (facet.IsNull())
            return;
        // A copy: the facet may be the last holder of its entity.
        const SP<Entity> entity = facet->GetEntity();
        RemoveEntity(entity);
    }

    // Takes the entities of the facets from the first on out of the level at once, each list
    // walked once instead of once per entity; what is left, and the cell index, are as after
    // removing them one by one in the facets' order.
    template <typename T>
    void RemoveEntitiesByFacets(const CVector<SP<T>>& facets, int first = 0)
    {
        // The kept list serves every removal but one made while it is in use.
        CVector<SP<Entity>> own;
        const bool nested = removingByFacets;
        CVector<SP<Entity>>& doomed = nested ? own : keptDoomed;
        removingByFacets = true;
        doomed.Clear();
        for (int i = first; i < facets.GetSize(); ++i)
        {
            if (!facets[i].IsNull())
                doomed.PushBack(facets[i]->GetEntity());
        }
        RemoveEntities(doomed);
        // The kept list must not keep the removed entities alive.
        for (SP<Entity>& entity : doomed)
            entity = SP<Entity>();
        doomed.Clear();
        removingByFacets = nested;
    }

private:
    typedef void (*EntityAddedCallback)(FacetManager& manager, const SP<Entity>& entity, int list);
    typedef bool (*ConformanceTest)(const SP<Entity>& entity);

    // Which kept kinds the entities with one list of component classes conform to, one bit
    // per kind; the first `known` kinds have been asked.
    struct SConformance
    {
        CVector<ClassIdentity> componentKeys;
        unsigned long long kinds = 0;
        int known = 0;
    };

    // Files a facet of T for an entity known to conform.
    template <typename T>
    static void AddFacet(FacetManager& manager, const SP<Entity>& entity)
    {
        AddFacetAt<T>(manager, entity, manager.facetMap.MakeFacetList<T>());
    }

    // The same, the list of T known to stand at this position.
    template <typename T>
    static void AddFacetAt(FacetManager& manager, const SP<Entity>& entity, int list)
    {
        SP<T> facet = FacetUtils::CreateFacet<T>(entity);
        manager.facetMap.PushNewFacetAt<T>(list, facet);
        entity->SetFacetListBits(entity->GetFacetListBits() | FacetMap::BitOfList(list));
    }

    template <typename T>
    static bool ConformsTo(const SP<Entity>& entity)
    {
        return T::EntityConformsToFacet(entity);
    }

    // The kinds the entity conforms to, asked once per list of component classes.
    const SConformance& ConformanceOf(const SP<Entity>& entity);

    void RemoveEntity(const SP<Entity>& entity);
    void RemoveEntities(const CVector<SP<Entity>>& doomed);
    // Takes the entities that bear removal marks off the entity list and out of the lists the
    // bits name, with as many places without an entity as asked.
    void RemoveMarked(const FacetListEntry::SDoomed& doomed, unsigned long long bits, int withoutEntity);
    bool IsKeptCurrent(ClassIdentity facetType) const;

    CVector<SP<Entity>> entities;
    CVector<EntityAddedCallback> entityAddedCallbacks;
    CVector<ConformanceTest> conformanceTests;
    // Every facet kind tells conformance by which components an entity has, and an entity's
    // components never change, so entities made from one description conform alike.
    CVector<SConformance> conformances;
    // The kinds whose lists adding an entity updates, one per callback.
    CVector<ClassIdentity> keptCurrent;
    // Where the list of each of those kinds stands in the facet map; lists are never dropped.
    CVector<int> keptLists;
    FacetMap facetMap;
    // Kept between removals, so that taking pieces off the board allocates nothing.
    CVector<SP<Entity>> keptDoomed;
    bool removingByFacets = false;
    // The add order the last added entity took.
    unsigned long long addCount = 0;
    // Last, so that it goes first and lets go of the objects' cells while they still stand.
    BoardCellIndex cellIndex;
};
} // namespace GenericSwitcher
