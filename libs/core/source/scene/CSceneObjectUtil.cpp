#include "core/scene/CSceneObjectUtil.h"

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
        box.Expand(Math::CVector3f(world.minX, world.minY, world.minZ));
        box.Expand(Math::CVector3f(world.maxX, world.maxY, world.maxZ));
    }
    for (CSceneObject* child : object->GetChildren())
        GetWorldBoundRecursive(child, box);
}

CSceneObject* CSceneObjectUtil::CreateSceneObjectWithMaterial(CSceneResources& resources)
{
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
