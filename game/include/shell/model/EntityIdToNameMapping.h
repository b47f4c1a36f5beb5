#pragma once
// Item type ids to the scene ids of the items' pictures.

class EntityIdToNameMapping
{
public:
    EntityIdToNameMapping() {}
    virtual ~EntityIdToNameMapping() {}
};
