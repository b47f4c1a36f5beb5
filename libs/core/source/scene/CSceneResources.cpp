#include "core/scene/CSceneResources.h"

#include "core/mesh/CMesh.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"

CSceneResources::CSceneResources() {}

CSceneResources::~CSceneResources()
{
    for (CMesh*& mesh : meshes)
    {
        delete mesh;
        mesh = nullptr;
    }
    for (CMaterial*& material : materials)
    {
        delete material;
        material = nullptr;
    }
    // Parents come before their children, and a deleted node hands its children up, so no
    // node is left pointing at a deleted parent; the first ones leave the outside node they
    // were loaded under.
    for (CSceneObject*& object : sceneObjects)
    {
        delete object;
        object = nullptr;
    }
}

CMesh* CSceneResources::AddMesh(CMesh* mesh)
{
    meshes.PushBack(mesh);
    return mesh;
}

CMaterial* CSceneResources::AddMaterial(CMaterial* material)
{
    materials.PushBack(material);
    return material;
}

CSceneObject* CSceneResources::AddSceneObject(CSceneObject* object)
{
    sceneObjects.PushBack(object);
    return object;
}

CSceneObject* CSceneResources::GetSceneObject(const CStringId& name) const
{
    for (CSceneObject* object : sceneObjects)
    {
        if (object != nullptr && object->GetName() == name)
            return object;
    }
    return nullptr;
}

CMaterial* CSceneResources::GetMaterial(const CStringId& name) const
{
    for (CMaterial* material : materials)
    {
        if (material != nullptr && material->name == name)
            return material;
    }
    return nullptr;
}
