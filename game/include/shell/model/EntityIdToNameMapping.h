#pragma once
// Item type ids to the scene ids of the items' pictures: the "movieClipId" of the first view
// element of each entity description. Filled once at start from the loaded descriptions.

#include "core/containers/CHashMap.h"
#include "core/strings/CStringId.h"

namespace GenericSwitcher
{
class EntityDescriptionsModel;
}

class EntityIdToNameMapping
{
public:
    EntityIdToNameMapping();
    virtual ~EntityIdToNameMapping() {}

    // Adds every description that has a view with at least one element; returns how many.
    int AddEntityDescriptions(const GenericSwitcher::EntityDescriptionsModel& descriptions);
    void Add(unsigned int typeId, const CStringId& sceneId) { names.Set(typeId, sceneId); }

    bool HasName(unsigned int typeId) const { return names.Exists(typeId); }
    // The empty id for a type without a picture.
    CStringId GetName(unsigned int typeId) const;

private:
    static unsigned long HashId(unsigned int id) { return id; }

    CHashMap<unsigned int, CStringId> names;
};
