/*
 * Helpers that walk a tree of scene objects to collect its world bounds, predict those bounds with
 * animations at rest, and find shown nodes by name; one more creates a node with a material. The
 * bounds come from the boxes and matrices the last update left, so they are only as current as
 * that update. The walks down the tree skip a node set to VISIBILITY_NEVER together with
 * everything below it.
 */
#include "core/scene/CSceneObjectUtil.h"

#include "core/animation/CSceneObjectAnimations.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CStringId.h"

CAABB3D CSceneObjectUtil::GetWorldBoundRecursive(CSceneObject* object)
{
    CAABB3D box;
    GetWorldBoundRecursive(object, box);
    return box;
}

void CSceneObjectUtil::GetWorldBoundRecursive(CSceneObject* object, CAABB3D& box)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    const CAABB3D& world = object->GetWorldBoundingBox();
    if (object->GetMesh() != nullptr && world.minX <= world.maxX && world.minY <= world.maxY)
    {
        // Two opposite corners are enough to take in a box aligned to the axes.
        box.Expand(Math::CVector3f(world.minX, world.minY, world.minZ));
        box.Expand(Math::CVector3f(world.maxX, world.maxY, world.maxZ));
    }
    for (CSceneObject* child : object->GetChildren())
        GetWorldBoundRecursive(child, box);
}

CAABB3D CSceneObjectUtil::GetRestingWorldBoundRecursive(CSceneObject* object)
{
    CAABB3D box = GetWorldBoundRecursive(object);
    if (object == nullptr || !(box.minX <= box.maxX))
        return box;
    // The object's world at rest: the local placements up to the root, the animated ones posed at
    // rest (also one whose track ended this frame: its placement lags until the next update).
    bool animated = false;
    Math::CMatrix4f rest;
    rest.Identity();
    // Goes from the object up to the root, multiplying in the same order in which Update combines
    // local and parent matrices.
    for (const CSceneObject* node = object; node != nullptr; node = node->GetParent())
    {
        if (const CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
        {
            CTransformation resting;
            animations->GetRestTransformation(resting);
            Math::CMatrix4f local;
            resting.GetMatrix(local);
            rest *= local;
            animated = true;
        }
        else
            rest *= node->GetLocalMatrix();
    }
    if (!animated)
        return box;
    // From where it is drawn back into its own space, then out to where it comes to rest.
    Math::CMatrix4f shownToRest = object->GetWorldMatrix();
    // A matrix that flattens space, for example through a scale of 0, has no inverse, so the shown
    // box is returned.
    if (shownToRest.GetDeterminant() == 0.0f)
        return box;
    shownToRest.Invert();
    // With the object shown at x = 5 and resting at x = 2, a box from 4 to 6 goes to -1 to 1 and
    // then to 1 to 3.
    shownToRest *= rest;
    box.Transform(shownToRest);
    return box;
}

CSceneObject* CSceneObjectUtil::CreateSceneObjectWithMaterial(CSceneResources& resources)
{
    // The resources delete both the node and its material, so the caller must not.
    CSceneObject* object = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
    object->AddMaterial(resources.AddMaterial(new CMaterial()));
    return object;
}

CSceneObject* CSceneObjectUtil::FindShown(CSceneObject* object, const CStringId& name)
{
    if (object == nullptr || object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return nullptr;
    if (object->GetName() == name)
        return object;
    for (CSceneObject* child : object->GetChildren())
    {
        if (CSceneObject* found = FindShown(child, name))
            return found;
    }
    return nullptr;
}
