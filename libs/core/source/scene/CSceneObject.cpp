/*
 * Keeps a tree of scene nodes and turns their local placements into world matrices and world
 * boxes. Update walks down from a node and hands each child the visibility in effect and whether
 * the world above it moved, so a parent is finished before its children read its matrix. A node
 * can also hang from a bone of its parent's mesh, whose matrix then comes between the node's own
 * matrix and the parent's world. Changes to the tree mark nodes as dirty, and their matrices and
 * boxes stay as they were until the next Update.
 */
#include "core/scene/CSceneObject.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"

namespace
{
// Compares exactly, with no tolerance, and leaves the changed flag out, since only the placement
// itself decides about a rebuild.
bool SamePlacement(const CTransformation& a, const CTransformation& b)
{
    return a.translation == b.translation && a.scale == b.scale && a.rotation.w == b.rotation.w &&
           a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z;
}

// A minimum above its maximum on one axis makes the box empty; a single point, with both equal,
// still counts.
bool HoldsPoints(const CAABB3D& box) { return box.minX <= box.maxX && box.minY <= box.maxY && box.minZ <= box.maxZ; }
} // namespace

CSceneObject::CSceneObject(CSceneObject* parent, int parentBoneIndex, int boneCount)
    : parent(nullptr)
    , parentBoneIndex(-1)
    , children(8)
    , worldDirty(true)
    , visibility(VISIBILITY_INHERIT)
    , layerFlags(-1)
    , mesh(nullptr)
    , light(nullptr)
    , boneAnimations(nullptr)
    , components(nullptr)
{
    localMatrix.Identity();
    worldMatrix.Identity();
    // Here the name means the parameter. The member is still null, so AddSceneObject takes this
    // node as new and sets both its parent and its bone.
    if (parent != nullptr)
        parent->AddSceneObject(this, parentBoneIndex);
    CreateBoneAnimation(boneCount);
}

CSceneObject::~CSceneObject()
{
    delete components;
    components = nullptr;
    delete boneAnimations;
    boneAnimations = nullptr;
    if (parent != nullptr)
    {
        // Each call takes the child out of this list through RemoveFromParent, so element 0 is a
        // new one every time and the loop ends. The bone becomes -1 because the old index belonged
        // to this node's mesh.
        while (children.GetSize() > 0)
            parent->AddSceneObject(children[0], -1);
        RemoveFromParent();
    }
    else
    {
        // Children of a root are not deleted but become roots themselves; their pointers to this
        // node must go before it does.
        for (CSceneObject* child : children)
        {
            child->parent = nullptr;
            child->parentBoneIndex = -1;
            child->worldDirty = true;
        }
        children.Clear();
    }
}

void CSceneObject::AddSceneObject(CSceneObject* child, int boneIndex)
{
    if (child == nullptr || child == this)
        return;
    if (child->parent != this)
    {
        // Has to run while child->parent is still the old parent, whose list it searches. It also
        // resets the bone index, which is why that is written last.
        child->RemoveFromParent();
        child->worldDirty = true;
        children.PushBack(child);
        child->parent = this;
    }
    child->parentBoneIndex = boneIndex;
}

void CSceneObject::RemoveFromParent()
{
    if (parent == nullptr)
        return;
    worldDirty = true;
    CVector<CSceneObject*>& siblings = parent->children;
    for (int i = 0; i < siblings.GetSize(); ++i)
    {
        if (siblings[i] == this)
        {
            siblings.RemoveElement(i);
            break;
        }
    }
    parent = nullptr;
    parentBoneIndex = -1;
}

// Only the first positive count has an effect; with 0 bones the pointer stays null, which Update
// and GetWorldPosition check for.
void CSceneObject::CreateBoneAnimation(int count)
{
    if (boneAnimations == nullptr && count > 0)
        boneAnimations = new CSceneObjectBoneAnimations(count);
}

void CSceneObject::Update(EVisibility inheritedVisibility, bool parentChanged, bool includeHidden)
{
    // A node's own setting beats the inherited one, yet a child of a hidden node is reached only
    // with includeHidden, as the walk stops at its parent.
    const EVisibility effective = visibility != VISIBILITY_INHERIT ? visibility : inheritedVisibility;
    if (effective == VISIBILITY_NEVER && !includeHidden)
    {
        // The hidden subtree keeps its stale matrices and catches up once shown again.
        if (parentChanged)
            worldDirty = true;
        return;
    }

    const bool dirty = worldDirty || parentChanged;
    worldDirty = false;
    bool worldChanged = false;
    bool rebuilt = false;

    if (transformation.changed)
    {
        transformation.changed = false;
        // Writers often set the flag without changing a value; only a real change costs a rebuild.
        if (!SamePlacement(transformation, appliedTransformation))
        {
            transformation.GetMatrix(localMatrix);
            appliedTransformation = transformation;
            appliedTransformation.changed = true;
            worldMatrix = localMatrix;
            worldChanged = true;
            rebuilt = true;
        }
    }
    if (!rebuilt && dirty)
    {
        // Starts over from the local matrix, because worldMatrix still holds the product of the
        // last update and the multiplications below work in place.
        worldMatrix = localMatrix;
        worldChanged = true;
    }

    if (parent != nullptr)
    {
        // A hidden node updated through includeHidden follows its parent's placement but not the
        // bone.
        const bool attached = parentBoneIndex >= 0 && effective != VISIBILITY_NEVER && parent->mesh != nullptr;
        if (worldChanged || attached)
        {
            if (!worldChanged)
                worldMatrix = localMatrix;
            if (attached)
            {
                // Bones move without the parent's placement changing, so attached nodes follow
                // them on every update.
                if (parent->boneAnimations != nullptr)
                    parent->boneAnimations->UpdateBones(parent->mesh);
                // The order matters: first the animated bones, then the matrices made from them,
                // then the read below.
                parent->mesh->UpdateBoneMatrices();
                const CSkeleton* skeleton = parent->mesh->GetSkeleton();
                if (skeleton != nullptr && parentBoneIndex < skeleton->GetBoneCount())
                {
                    // The bone goes in before the parent's world matrix because its matrix is in
                    // the space of the parent's mesh.
                    worldMatrix *= skeleton->GetBoneMatrices()[parentBoneIndex];
                }
                else if (skeleton != nullptr)
                {
                    // A bone the skeleton lacks would read past its matrices: placed as unattached.
                    static bool warned = false;
                    // The flag is shared by all nodes, so a bad index does not fill the log on
                    // every update.
                    if (!warned)
                        CLog::Warning("CSceneObject 0x%08X: bone %d is not in the parent's skeleton of %d bones",
                                      name.GetId(), parentBoneIndex, skeleton->GetBoneCount());
                    warned = true;
                }
            }
            worldMatrix *= parent->worldMatrix;
            worldChanged = true;
        }
    }

    if (mesh != nullptr)
    {
        const CAABB3D* box = mesh->GetBoundingBox();
        if (box == nullptr)
        {
            localBoundingBox = CAABB3D();
            worldBoundingBox = CAABB3D();
        }
        else if (worldChanged || *box != localBoundingBox)
        {
            // Keeping the mesh's untransformed box lets a later update notice that the mesh
            // changed its box although the node stood still.
            localBoundingBox = *box;
            worldBoundingBox = *box;
            // An empty box stays empty rather than spreading its float limits.
            if (HoldsPoints(worldBoundingBox))
                worldBoundingBox.Transform(worldMatrix);
        }
    }

    for (int i = 0; i < children.GetSize(); ++i)
        children[i]->Update(effective, worldChanged, includeHidden);
}

// Checks the node itself, then each child's whole subtree in list order, so the first match wins
// among equal names. Hidden nodes are found too.
CSceneObject* CSceneObject::Find(const CStringId& wanted)
{
    if (name == wanted)
        return this;
    for (CSceneObject* child : children)
    {
        if (CSceneObject* found = child->Find(wanted))
            return found;
    }
    return nullptr;
}

Math::CVector3f CSceneObject::GetWorldPosition(int boneIndex, const Math::CVector3f& point) const
{
    // With a valid bone index the point is in that bone's space; with any other, such as -1, it is
    // taken as in the node's own space.
    Math::CVector3f p = point;
    const CSkeletonData* skeletonData = nullptr;
    if (mesh != nullptr && mesh->GetData())
        skeletonData = mesh->GetData()->GetSkeletonData();
    if (mesh != nullptr && mesh->GetSkeleton() != nullptr && mesh->GetSkeleton()->GetBoneMatrices() != nullptr &&
        skeletonData != nullptr && boneIndex >= 0 && boneIndex < skeletonData->GetBoneCount())
    {
        if (boneAnimations != nullptr)
        {
            boneAnimations->UpdateBones(mesh);
            mesh->UpdateBoneMatrices();
        }
        p = mesh->GetSkeleton()->GetBoneMatrices()[boneIndex].TransformPoint(point);
    }
    return worldMatrix.TransformPoint(p);
}

bool CSceneObject::AddMaterial(CMaterial* material)
{
    if (material == nullptr)
        return false;
    if (materials.GetSize() >= MAX_MATERIALS)
    {
        CLog::Warning("CSceneObject 0x%08X: a fifth material is not added", name.GetId());
        return false;
    }
    materials.PushBack(material);
    return true;
}
