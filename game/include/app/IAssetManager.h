#pragma once
// Makes scene objects from the scenes parsed during loading, by scene id: each request gets a
// fresh copy of its own, held by a shared handle that takes the copy back when it goes.

#include "core/base/SP.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/strings/CStringId.h"

class CSceneObject;
class CSceneObjectLayouts;

class IAssetManager
{
public:
    virtual ~IAssetManager() {}

    // Whether the id's scene has been parsed.
    virtual bool HasSceneObject(const CStringId& id) const = 0;
    // A new copy without parent; the handle holds no object when the scene could not be built.
    virtual SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) = 0;
    // Forgets a copy and destroys it; anything else is ignored. The handles call it.
    virtual void ReleaseSceneObject(CSceneObject& object) = 0;
    // Null when no layouts were loaded for the id; owned by the manager.
    virtual CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId& id) = 0;
};
