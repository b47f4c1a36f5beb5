#pragma once
// A communicator whose screen shows the collections.

class ICollectionCommunicator
{
public:
    virtual ~ICollectionCommunicator() {}

    virtual void UpdateCollections() = 0;
};
