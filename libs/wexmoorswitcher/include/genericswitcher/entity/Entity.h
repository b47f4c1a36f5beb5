#pragma once
// A board object: its type id (the description it was built from) and its components, each
// found by the exact class it was made as. Code outside the board model looks at entities
// through facets rather than asking for components.

#include "core/base/IUncopyable.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/AbstractComponent.h"
#include "genericswitcher/entity/IGameStateSerializableToJsonObject.h"
#include "genericswitcher/util/ClassIdentity.h"

namespace GenericSwitcher
{
// A small number for each component class, given as classes are first seen; the first 64 name
// a bit of an entity's component bits, so that asking for a component it lacks costs one test.
// Entities are made on the main thread only.
int ComponentSlotOf(ClassIdentity identity);

template <typename T>
int ComponentSlotOf()
{
    static const int slot = ComponentSlotOf(ClassIdentityOf<T>());
    return slot;
}

class Entity : public IGameStateSerializableToJsonObject, private IUncopyable
{
public:
    // Made and dropped with every piece: shares come from the pooled blocks.
    typedef void SPPooledBlocks;

    explicit Entity(unsigned int entityId);

    // A second component of a class already present is kept; lookups find the first.
    void AddComponent(const SP<AbstractComponent>& component);
    // The same for a component made for the entity: it is swapped into its place, and the
    // caller's SP is left empty.
    void AddComponent(SP<AbstractComponent>&& component);
    // Room for this many components in all, so that adding them grows nothing.
    void ReserveComponents(int count);

    unsigned int GetId() const { return entityId; }
    int GetNumberOfComponents() const { return numberOfComponents; }
    // The component at this place in component order.
    const SP<AbstractComponent>& GetComponent(int index) const { return components[index].component; }
    // The most derived class of the component at this place (0 for an empty one).
    ClassIdentity GetComponentKey(int index) const { return components[index].key; }

    // The first component whose most derived class has this identity, else empty.
    SP<AbstractComponent> FindComponent(ClassIdentity identity) const;

    // FindComponent without sharing the result.
    AbstractComponent* PeekComponent(ClassIdentity identity) const;

    // Whether a component's most derived class has this identity; asks without copying it.
    bool HasComponent(ClassIdentity identity) const;

    // Only a component made as exactly T is found, never one of a subclass.
    template <typename T>
    SP<T> GetInterface() const
    {
        const int slot = ComponentSlotOf<T>();
        if (Lacks(slot))
            return SP<T>();
        const int place = PlaceOfSlot(slot);
        if (place >= 0)
            return SP<T>::StaticCast(components[place].component);
        return SP<T>::StaticCast(FindComponent(ClassIdentityOf<T>()));
    }

    // What GetInterface<T> finds, without sharing it: for a look that keeps no hold.
    template <typename T>
    T* PeekInterface() const
    {
        const int slot = ComponentSlotOf<T>();
        if (Lacks(slot))
            return nullptr;
        const int place = PlaceOfSlot(slot);
        if (place >= 0)
            return static_cast<T*>(components[place].component.Get());
        return static_cast<T*>(PeekComponent(ClassIdentityOf<T>()));
    }

    // Whether GetInterface<T> would find one.
    template <typename T>
    bool HasInterface() const
    {
        const int slot = ComponentSlotOf<T>();
        if (slot < kComponentBits)
            return ((componentBits >> slot) & 1ull) != 0;
        return HasComponent(ClassIdentityOf<T>());
    }

    // Which facet lists of the level's FacetManager hold a facet of this entity, one bit per
    // list; the manager keeps them so that removing the entity visits only those lists.
    unsigned long long GetFacetListBits() const { return facetListBits; }
    void SetFacetListBits(unsigned long long bits) { facetListBits = bits; }

    // How many times the entity is among those its manager is taking out of the level at this
    // moment, so that each list tells them by a look at the entity; zero outside a removal.
    int GetRemovalMark() const { return removalMark; }
    void SetRemovalMark(int mark) { removalMark = mark; }

    // Where the entity stands in the order its manager added entities, counted from one; zero
    // before it is first added, and never changed after. The manager's facet lists keep this
    // order, so that a removal finds an entity's facets by search instead of reading them all.
    unsigned long long GetAddOrder() const { return addOrder; }
    void SetAddOrder(unsigned long long order) { addOrder = order; }

    bool HasGameState() const override;
    // Reads each stateful component's member (the n-th of its kind reads the n-th member of
    // its name); the "id" member is the factory's business.
    void FromJsonObject(const Json::CJsonNode& node) override;
    // Each stateful component under its name, in component order, then "id".
    void ToJsonObject(Json::CJsonNode& node) const override;

private:
    static constexpr int kComponentBits = 64;
    // Every shipped kind has fewer; more continue on the heap.
    static constexpr int kInlineComponents = 12;
    static constexpr unsigned char kUnplaced = 255;

    struct SComponent
    {
        ClassIdentity key = 0;
        SP<AbstractComponent> component;
    };

    // Moves the components to heap storage of this many places.
    void GrowComponents(int capacity);

    // Whether the bits tell that no component has the class of this slot.
    bool Lacks(int slot) const { return slot < kComponentBits && ((componentBits >> slot) & 1ull) == 0; }

    // Where the first component of the class of a slot whose bit is set stands; -1 when it
    // must be searched for (a slot past the bits, or a place past what a byte holds).
    int PlaceOfSlot(int slot) const
    {
        return slot < kComponentBits && placeOfSlot[slot] != kUnplaced ? placeOfSlot[slot] : -1;
    }

    unsigned int entityId;
    // One bit per component class present, by slot.
    unsigned long long componentBits = 0;
    // By slot, the place of the first component of the class; read only where the slot's bit
    // is set, and written when it is, as components are never taken away or moved to
    // other places.
    unsigned char placeOfSlot[kComponentBits];
    unsigned long long facetListBits = 0;
    unsigned long long addOrder = 0;
    int removalMark = 0;
    int numberOfComponents = 0;
    int componentCapacity = kInlineComponents;
    // The inline places until they are outgrown, then those of moreComponents; keys and
    // components side by side in the entity's own block, so that making a piece allocates
    // nothing for them.
    SComponent* components;
    SComponent inlineComponents[kInlineComponents];
    CVector<SComponent> moreComponents;
};
} // namespace GenericSwitcher
