#pragma once
// A stand-in until the shell lands, which will map item type ids to the scene ids of the items'
// pictures; for now it holds nothing, and the level is lent none.

class EntityIdToNameMapping
{
public:
    EntityIdToNameMapping() {}
    virtual ~EntityIdToNameMapping() {}
};
