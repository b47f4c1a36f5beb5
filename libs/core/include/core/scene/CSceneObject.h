#pragma once
// The node of the scene graph: a local placement with the world matrix and bounds derived from
// it, an optional mesh with up to four materials, visibility and layer flags that choose the
// camera passes it is drawn in, optional bone animations, and components through which other
// systems attach behaviour. A node never owns its children, mesh, materials or light.

#include "core/containers/CStaticVector.h"
#include "core/containers/CVector.h"
#include "core/math/CAABB3D.h"
#include "core/math/CMatrix4f.h"
#include "core/math/CTransformation.h"
#include "core/scene/CComponents.h"
#include "core/scene/CStringIdSet.h"
#include "core/scene/ISceneObjectComponent.h"
#include "core/strings/CStringId.h"

class CLight;
class CMaterial;
class CMesh;
class CSceneObjectBoneAnimations;

class CSceneObject
{
public:
    enum EVisibility
    {
        VISIBILITY_INHERIT = 0,
        // Drawn when the world bounding box meets the camera frustum.
        VISIBILITY_DYNAMIC = 1,
        // Drawn without a frustum test.
        VISIBILITY_ALWAYS = 2,
        // Neither updated nor drawn, with the whole subtree.
        VISIBILITY_NEVER = 3,
    };

    static const int MAX_MATERIALS = 4;

    // Joins parent's children (when given) on the parent's bone parentBoneIndex (-1: none), and
    // gets room for boneCount bone animations when boneCount > 0.
    CSceneObject(CSceneObject* parent, int parentBoneIndex, int boneCount);
    // Deletes the components and bone animations; the children move up to this node's parent
    // (or become roots), and the node leaves its parent.
    ~CSceneObject();
    CSceneObject(const CSceneObject&) = delete;
    CSceneObject& operator=(const CSceneObject&) = delete;

    // Moves child here from any other parent, at the end of the children. A child already here
    // keeps its place and only takes the new bone. A null child or this node is ignored; a node
    // must never be added under one of its own descendants.
    void AddSceneObject(CSceneObject* child, int parentBoneIndex);
    void RemoveFromParent();
    void CreateBoneAnimation(int count);

    // Rebuilds the world matrices and bounds of the subtree where something changed. Hidden
    // subtrees are skipped unless includeHidden.
    void Update(EVisibility inheritedVisibility, bool parentChanged, bool includeHidden);
    // The form called on a root.
    void Update(bool includeHidden) { Update(VISIBILITY_DYNAMIC, false, includeHidden); }

    // Pre-order, depth first; the id 0 finds the first unnamed node.
    CSceneObject* Find(const CStringId& name);

    // A point of the node's space, or of one of its mesh's bones, in world space. An index
    // outside the skeleton falls back to the node's own space.
    Math::CVector3f GetWorldPosition(int boneIndex, const Math::CVector3f& point) const;

    // The node owns the component and deletes any earlier one of class T. Setting the component
    // that is already attached changes nothing.
    template <typename T>
    void SetComponent(T* component)
    {
        if (components == nullptr)
            components = new CComponents<ISceneObjectComponent>();
        T* old = components->GetComponent<T>();
        if (old == component)
            return;
        components->SetComponent<T>(component);
        delete old;
    }

    template <typename T>
    T* GetComponent() const
    {
        return components != nullptr ? components->GetComponent<T>() : nullptr;
    }
    // Null until the first SetComponent.
    CComponents<ISceneObjectComponent>* GetComponents() const { return components; }

    CSceneObject* GetParent() const { return parent; }
    int GetParentBoneIndex() const { return parentBoneIndex; }
    const CVector<CSceneObject*>& GetChildren() const { return children; }
    int GetNumChildren() const { return children.GetSize(); }
    CSceneObject* GetChild(int index) const { return children[index]; }

    // Writers set its changed flag; the next update picks the change up.
    CTransformation& GetTransformation() { return transformation; }
    const CTransformation& GetTransformation() const { return transformation; }
    const Math::CMatrix4f& GetLocalMatrix() const { return localMatrix; }
    const Math::CMatrix4f& GetWorldMatrix() const { return worldMatrix; }
    const CAABB3D& GetLocalBoundingBox() const { return localBoundingBox; }
    const CAABB3D& GetWorldBoundingBox() const { return worldBoundingBox; }
    bool IsWorldDirty() const { return worldDirty; }

    EVisibility GetVisibility() const { return visibility; }
    void SetVisibility(EVisibility newVisibility) { visibility = newVisibility; }
    // Negative: the parent's effective flags.
    int GetLayerFlags() const { return layerFlags; }
    void SetLayerFlags(int flags) { layerFlags = flags; }

    CMesh* GetMesh() const { return mesh; }
    void SetMesh(CMesh* newMesh) { mesh = newMesh; }
    CLight* GetLight() const { return light; }
    void SetLight(CLight* newLight) { light = newLight; }
    CSceneObjectBoneAnimations* GetBoneAnimations() const { return boneAnimations; }

    // False, adding nothing, for a null material or a fifth one.
    bool AddMaterial(CMaterial* material);
    int GetNumMaterials() const { return materials.GetSize(); }
    CMaterial* GetMaterial(int index) const { return materials[index]; }
    void SetMaterial(int index, CMaterial* material) { materials[index] = material; }
    const CVector<CMaterial*>& GetMaterials() const { return materials; }

    const CStringId& GetName() const { return name; }
    void SetName(const CStringId& newName) { name = newName; }
    CStringIdSet& GetClasses() { return classes; }
    const CStringIdSet& GetClasses() const { return classes; }

private:
    CSceneObject* parent;
    int parentBoneIndex;
    CVector<CSceneObject*> children;
    bool worldDirty;
    CTransformation transformation;
    CTransformation appliedTransformation;
    Math::CMatrix4f localMatrix;
    Math::CMatrix4f worldMatrix;
    CAABB3D localBoundingBox;
    CAABB3D worldBoundingBox;
    EVisibility visibility;
    int layerFlags;
    CMesh* mesh;
    CLight* light;
    CSceneObjectBoneAnimations* boneAnimations;
    CStaticVector<CMaterial*, MAX_MATERIALS> materials;
    CStringId name;
    CStringIdSet classes;
    CComponents<ISceneObjectComponent>* components;
};
