#pragma once
// Helpers over scene-object trees.

#include "core/math/CAABB3D.h"

class CSceneObject;
class CStringId;
class CSceneResources;

class CSceneObjectUtil
{
public:
    // The world bounds of the meshes in the visible part of a tree; the empty box when none.
    static CAABB3D GetWorldBoundRecursive(CSceneObject* object);
    // Expands box; subtrees whose own visibility is never are skipped.
    static void GetWorldBoundRecursive(CSceneObject* object, CAABB3D& box);
    // The same where the tree comes to rest: placed as its animation tracks, and its ancestors',
    // leave it once those that move have played out; as it stands when none moves it. Takes the
    // world matrices and bounds as last updated.
    static CAABB3D GetRestingWorldBoundRecursive(CSceneObject* object);
    // A new root object with a new default material, both owned by resources.
    static CSceneObject* CreateSceneObjectWithMaterial(CSceneResources& resources);
    // The first object of the name in pre-order, passing over subtrees whose own visibility is
    // never; null when none.
    static CSceneObject* FindShown(CSceneObject* object, const CStringId& name);
};
