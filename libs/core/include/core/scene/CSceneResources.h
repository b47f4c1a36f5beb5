#pragma once
// Owns what one loaded scene or hand-built screen creates: its meshes, materials and scene
// objects. Scene objects only point at meshes and materials; everything goes with the resources.

#include "core/containers/CVector.h"

class CMaterial;
class CMesh;
class CSceneObject;
class CStringId;

class CSceneResources
{
public:
    CSceneResources();
    // Deletes the meshes, then the materials, then the scene objects, each in order of addition.
    ~CSceneResources();
    CSceneResources(const CSceneResources&) = delete;
    CSceneResources& operator=(const CSceneResources&) = delete;

    // Each takes ownership and returns what it was given.
    CMesh* AddMesh(CMesh* mesh);
    CMaterial* AddMaterial(CMaterial* material);
    CSceneObject* AddSceneObject(CSceneObject* object);

    // The first added with that name; null when none. The id 0 finds the first unnamed one.
    CSceneObject* GetSceneObject(const CStringId& name) const;
    CMaterial* GetMaterial(const CStringId& name) const;

    const CVector<CMesh*>& GetMeshes() const { return meshes; }
    const CVector<CMaterial*>& GetMaterials() const { return materials; }
    const CVector<CSceneObject*>& GetSceneObjects() const { return sceneObjects; }

private:
    CVector<CMesh*> meshes;
    CVector<CMaterial*> materials;
    CVector<CSceneObject*> sceneObjects;
};
