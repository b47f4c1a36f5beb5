#pragma once
// A stand-in until the application driver lands, which will make scene objects from the
// pre-parsed scenes by scene id and take them back; no members, no implementation yet.

class IAssetManager
{
public:
    virtual ~IAssetManager() {}
};
