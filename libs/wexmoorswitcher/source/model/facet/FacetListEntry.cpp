/*
 * Holds one list of facets of unknown type, together with the functions that release it and take
 * facets out of it, and a table of owners ordered by when the entities were added. Removal first
 * sorts the doomed entities by that order with Prepare, once for several lists.
 * FindDoomedPositions then finds their places in one pass from low to high, and gives up with
 * false where the table does not match.
 */
#include "genericswitcher/model/facet/FacetListEntry.h"

namespace GenericSwitcher
{
FacetListEntry::FacetListEntry()
    : facetType(0), releaseFunction(nullptr), removeMarkedFunction(nullptr), list(nullptr), owners(nullptr)
{
}

// The members are nulled first because the assignment resets this entry, and Reset reads them. The
// named source is an lvalue, so the copying operator below is the one called.
FacetListEntry::FacetListEntry(FacetListEntry&& source)
    : facetType(0), releaseFunction(nullptr), removeMarkedFunction(nullptr), list(nullptr), owners(nullptr)
{
    *this = source;
}

FacetListEntry::~FacetListEntry() { Reset(); }

// Moves despite the const: the source is left empty. A list has one owner, and a plain copy would
// have both entries release it.
FacetListEntry& FacetListEntry::operator=(const FacetListEntry& source)
{
    if (&source == this)
        return *this;
    Reset();
    FacetListEntry& from = const_cast<FacetListEntry&>(source);
    facetType = from.facetType;
    releaseFunction = from.releaseFunction;
    removeMarkedFunction = from.removeMarkedFunction;
    list = from.list;
    owners = from.owners;
    // The source no longer owns the list; its reset releases nothing.
    from.list = nullptr;
    // Has to be nulled before the reset, which would otherwise delete the table just taken over.
    from.owners = nullptr;
    from.Reset();
    return *this;
}

// Releases the list by its own function, as its type is not known here, then clears every member
// so that a second call does nothing.
void FacetListEntry::Reset()
{
    if (releaseFunction != nullptr && list != nullptr)
        releaseFunction(list);
    delete owners;
    facetType = 0;
    releaseFunction = nullptr;
    removeMarkedFunction = nullptr;
    list = nullptr;
    owners = nullptr;
}

void FacetListEntry::RemoveFacetsOfMarkedEntities(SSearch& doomed, unsigned long long listBit, bool withoutEntity) const
{
    // An entry with a list must have owners too, as they are dereferenced here.
    if (removeMarkedFunction != nullptr && list != nullptr)
        removeMarkedFunction(list, *owners, doomed, listBit, withoutEntity);
}

// Fills the search by insertion sort, dropping repeats: orders 7, 3, 7 of two entities become 3,
// 7. On any early return searchable stays false, and the entries filled so far must not be used.
void FacetListEntry::SSearch::Prepare(const SDoomed& doomed)
{
    count = 0;
    searchable = false;
    if (doomed.count > kMaxEntities)
        return;
    for (int d = 0; d < doomed.count; ++d)
    {
        const Entity* entity = doomed.entities[d].Get();
        // Order 0 means that the entity was never given one, so it has no place to search for.
        if (entity == nullptr || entity->GetAddOrder() == 0)
            return;
        const unsigned long long addOrder = entity->GetAddOrder();
        int at = count;
        while (at > 0 && entities[at - 1].addOrder > addOrder)
            --at;
        if (at > 0 && entities[at - 1].addOrder == addOrder)
        {
            // Doomed twice, or two entities a search cannot tell apart.
            if (entities[at - 1].entity == entity)
                continue;
            return;
        }
        for (int k = count; k > at; --k)
        {
            entities[k] = entities[k - 1];
            bits[k] = bits[k - 1];
            hints[k] = hints[k - 1];
        }
        entities[at] = SOwner{entity, addOrder};
        bits[at] = entity->GetFacetListBits();
        // No list has been searched yet; -1 fails the range test on the hints and leads straight
        // to the halving search.
        hints[at] = -1;
        ++count;
    }
    searchable = true;
}

// Both owners and doomed must ascend by add order. On success positions holds found places in
// ascending order; on false its contents are incomplete. It needs room for one place per doomed
// entity.
bool FacetListEntry::FindDoomedPositions(const CVector<SOwner>& owners, SSearch& doomed, unsigned long long listBit,
                                         int* positions, int& found)
{
    const SOwner* owner = owners.GetData();
    const int size = owners.GetSize();
    found = 0;
    int low = 0;
    for (int d = 0; d < doomed.count; ++d)
    {
        // The entity has no facet in this list, so its absence is no mismatch.
        if ((doomed.bits[d] & listBit) == 0)
            continue;
        const unsigned long long addOrder = doomed.entities[d].addOrder;
        int position = -1;
        // A few steps from where the last list held it, towards its order.
        int at = doomed.hints[d];
        for (int step = 0; step < 4 && at >= low && at < size; ++step)
        {
            if (owner[at].addOrder == addOrder)
            {
                position = at;
                break;
            }
            at += owner[at].addOrder < addOrder ? 1 : -1;
        }
        if (position < 0)
        {
            // The first place from the last found on whose order is not below the entity's,
            // without branches on the orders, whose outcome cannot be foretold.
            const SOwner* first = owner + low;
            int length = size - low;
            // Also keeps the search from reading first[0] past the end of the table.
            if (length == 0)
                return false;
            while (length > 1)
            {
                // With orders 3, 5, 8, 9 and 8 sought, half is 2 and 8 is not below 8, so first
                // stays; then half is 1 and 5 is below 8, so first moves to 5. The last step moves
                // it on to 8, position 2.
                const int half = length / 2;
                first += static_cast<int>(first[half].addOrder < addOrder) * half;
                length -= half;
            }
            first += static_cast<int>(first->addOrder < addOrder);
            position = static_cast<int>(first - owner);
        }
        // Not there as filed by this manager: the list is read whole instead.
        if (position == size || owner[position].entity != doomed.entities[d].entity)
            return false;
        // Neighbouring lists often hold an entity at a similar place, so the next one starts from
        // here.
        doomed.hints[d] = position;
        positions[found++] = position;
        // The next entity has a higher order, so it can only lie after this place.
        low = position + 1;
    }
    return true;
}
} // namespace GenericSwitcher
