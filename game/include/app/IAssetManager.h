#pragma once
// Makes scene objects from the pre-parsed scenes by scene id and takes them back.

class IAssetManager
{
public:
    virtual ~IAssetManager() {}
};
