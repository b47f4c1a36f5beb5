#include "genericswitcher/model/facet/FacetManager.h"

#include <cstring>
#include <new>

namespace GenericSwitcher
{
void FacetManager::AddEntity(const SP<Entity>& entity)
{
    entities.PushBack(entity);
    // One added before keeps its order; lists it joins out of order are read whole.
    if (!entity.IsNull() && entity->GetAddOrder() == 0)
        entity->SetAddOrder(++addCount);
    const int kinds = entityAddedCallbacks.GetSize();
    if (entity.IsNull() || kinds > 64)
    {
        for (int i = 0; i < kinds; ++i)
        {
            if (conformanceTests[i](entity))
                entityAddedCallbacks[i](*this, entity, keptLists[i]);
        }
    }
    else
    {
        const unsigned long long conforming = ConformanceOf(entity).kinds;
        for (int i = 0; i < kinds; ++i)
        {
            if ((conforming & (1ull << i)) != 0)
                entityAddedCallbacks[i](*this, entity, keptLists[i]);
        }
    }
    cellIndex.OnEntityAdded(*this, entity);
}

const FacetManager::SConformance& FacetManager::ConformanceOf(const SP<Entity>& entity)
{
    const int numberOfKeys = entity->GetNumberOfComponents();
    int found = -1;
    for (int i = 0; i < conformances.GetSize() && found < 0; ++i)
    {
        const CVector<ClassIdentity>& known = conformances[i].componentKeys;
        bool same = known.GetSize() == numberOfKeys;
        for (int k = 0; same && k < numberOfKeys; ++k)
            same = known[k] == entity->GetComponentKey(k);
        if (same)
            found = i;
    }
    if (found < 0)
    {
        found = conformances.GetSize();
        conformances.Resize(found + 1);
        conformances[found].componentKeys.Clear();
        for (int k = 0; k < numberOfKeys; ++k)
            conformances[found].componentKeys.PushBack(entity->GetComponentKey(k));
        conformances[found].kinds = 0;
        conformances[found].known = 0;
    }
    SConformance& conformance = conformances[found];
    // Kinds asked for since this list of components was last seen.
    for (; conformance.known < conformanceTests.GetSize(); ++conformance.known)
    {
        if (conformanceTests[conformance.known](entity))
            conformance.kinds |= 1ull << conformance.known;
    }
    return conformance;
}

void FacetManager::RemoveEntity(const SP<Entity>& entity)
{
    Entity* marked = entity.Get();
    if (marked != nullptr)
        marked->SetRemovalMark(1);
    RemoveMarked(FacetListEntry::SDoomed{&entity, 1}, marked != nullptr ? marked->GetFacetListBits() : 0ull,
                 marked == nullptr ? 1 : 0);
    if (marked != nullptr)
        marked->SetRemovalMark(0);
    cellIndex.OnEntityRemoved(*this, entity);
}

void FacetManager::RemoveEntities(const CVector<SP<Entity>>& doomed)
{
    // Each entity bears a mark as often as it is doomed; nothing else runs until the marks
    // are cleared, as the doomed list keeps every entity alive.
    unsigned long long bits = 0;
    int withoutEntity = 0;
    for (const SP<Entity>& entity : doomed)
    {
        Entity* marked = entity.Get();
        if (marked == nullptr)
        {
            ++withoutEntity;
            continue;
        }
        marked->SetRemovalMark(marked->GetRemovalMark() + 1);
        bits |= marked->GetFacetListBits();
    }
    RemoveMarked(FacetListEntry::SDoomed{doomed.GetData(), doomed.GetSize()}, bits, withoutEntity);
    for (const SP<Entity>& entity : doomed)
    {
        if (!entity.IsNull())
            entity->SetRemovalMark(0);
    }
    for (const SP<Entity>& entity : doomed)
        cellIndex.OnEntityRemoved(*this, entity);
}

void FacetManager::RemoveMarked(const FacetListEntry::SDoomed& doomed, unsigned long long bits, int withoutEntity)
{
    facetMap.RemoveFacetsOfMarkedEntities(doomed, bits, withoutEntity > 0);
    // As one by one: each removal takes the first place the entity still holds, so an entity
    // added twice and removed once keeps its later place. Taking a place uses up one mark.
    const int size = entities.GetSize();
    SP<Entity>* slots = entities.GetData();
    const auto takesPlace = [&withoutEntity](Entity* entity)
    {
        if (entity == nullptr ? withoutEntity == 0 : entity->GetRemovalMark() == 0)
            return false;
        if (entity == nullptr)
            --withoutEntity;
        else
            entity->SetRemovalMark(entity->GetRemovalMark() - 1);
        return true;
    };
    int i = 0;
    while (i < size && !takesPlace(slots[i].Get()))
        ++i;
    if (i == size)
        return;
    // The kept entities move up in runs, their bits shifted without touching counts; the doomed
    // list keeps each removed entity alive while its place is let go.
    int kept = i;
    while (i < size)
    {
        slots[i] = SP<Entity>();
        const int run = ++i;
        while (i < size && !takesPlace(slots[i].Get()))
            ++i;
        if (i > run)
        {
            std::memmove(static_cast<void*>(slots + kept), static_cast<const void*>(slots + run),
                         static_cast<size_t>(i - run) * sizeof(SP<Entity>));
            kept += i - run;
        }
    }
    // What is left there is null or a stale copy of a moved entity: forgotten, not released.
    for (i = kept; i < size; ++i)
        new (static_cast<void*>(slots + i)) SP<Entity>();
    entities.Resize(kept);
}

bool FacetManager::IsKeptCurrent(ClassIdentity facetType) const
{
    for (int i = 0; i < keptCurrent.GetSize(); ++i)
    {
        if (keptCurrent[i] == facetType)
            return true;
    }
    return false;
}
} // namespace GenericSwitcher
