#pragma once
// The handle on a copy made by an asset manager: when it goes, the manager destroys the copy
// with everything built for it (a copy still attached somewhere leaves its parent).

#include "core/scene/ManagedSceneObject.h"

class IAssetManager;

class AssetManagerOwnedSceneObject : public ManagedSceneObject
{
public:
    // The manager is borrowed and must outlive the handle; a null object is never released.
    AssetManagerOwnedSceneObject(CSceneObject* object, IAssetManager& manager);
    ~AssetManagerOwnedSceneObject() override;

private:
    IAssetManager* manager;
};
