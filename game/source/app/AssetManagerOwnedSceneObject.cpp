/*
 * Hands the scene object back to its asset manager when the handle dies; an empty handle releases
 * nothing.
 */
#include "app/AssetManagerOwnedSceneObject.h"

#include "app/IAssetManager.h"

AssetManagerOwnedSceneObject::AssetManagerOwnedSceneObject(CSceneObject* object, IAssetManager& manager)
    : ManagedSceneObject(object), manager(&manager)
{
}

AssetManagerOwnedSceneObject::~AssetManagerOwnedSceneObject()
{
    if (Get() != nullptr)
        manager->ReleaseSceneObject(*Get());
}
