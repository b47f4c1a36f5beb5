/*
 * Owns a tree of scene objects and a render queue, and draws the tree through a camera. Render
 * clears the target, gathers the lights, walks the tree to queue what is visible and then lets the
 * queue draw it. Both walks hand layer flags down from parent to child, and the queue walk hands
 * down visibility as well. The light list is filled and emptied within one Render.
 */
#include "core/scene/CScene.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/render/CRenderQueue.h"
#include "core/render/IRenderer.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"

namespace
{
// A negative value on either side passes every test; otherwise one shared bit is enough. Flags 6
// pass mask 4 but not mask 1, and flags 0 pass only a negative mask.
bool PassesLayerTest(int flags, int mask) { return flags < 0 || mask < 0 || (flags & mask) != 0; }
} // namespace

CScene::CScene(CDefaultShaderProgram* program, bool batching, bool debug, int maxBatchVertices, int batchSize)
    : drawMeshes(true)
    , drawDebugBoxes(false)
    , drawDebugLines(false)
    , renderQueue(new CRenderQueue(batching, program, debug, maxBatchVertices, batchSize))
    , root(new CSceneObject(nullptr, -1, 0))
{
}

CScene::~CScene()
{
    delete root;
    delete renderQueue;
}

void CScene::Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera, bool useLights, CSceneStats* stats)
{
    renderer->Clear(camera->clearData);
    if (useLights)
        GetLights(root, -1, camera->layerMask);
    int sequence = 0;
    BuildRenderQueue(root, camera, CSceneObject::VISIBILITY_DYNAMIC, -1, sequence, stats);
    renderQueue->Render(renderer, time, camera, lights, drawMeshes, drawDebugBoxes, drawDebugLines, stats);
    lights.Clear();
}

void CScene::BuildRenderQueue(CSceneObject* object, CSceneCamera* camera, int inheritedVisibility,
                              int inheritedLayerFlags, int& sequence, CSceneStats* stats)
{
    const int visibility =
        object->GetVisibility() != CSceneObject::VISIBILITY_INHERIT ? object->GetVisibility() : inheritedVisibility;
    if (visibility == CSceneObject::VISIBILITY_NEVER)
        return;
    // Zero is a setting of its own; only negative flags inherit.
    const int flags = object->GetLayerFlags() >= 0 ? object->GetLayerFlags() : inheritedLayerFlags;

    CMesh* mesh = object->GetMesh();
    if (PassesLayerTest(flags, camera->layerMask) && mesh != nullptr && mesh->GetData() &&
        mesh->GetData()->GetVertexCount() > 0)
    {
        // An always-visible object skips the frustum test, so just dynamic ones can be counted as
        // culled.
        bool add = visibility == CSceneObject::VISIBILITY_ALWAYS;
        if (visibility == CSceneObject::VISIBILITY_DYNAMIC)
        {
            add = camera->BoxInFrustum(object->GetWorldBoundingBox());
            if (!add && stats != nullptr)
                ++stats->culled;
        }
        if (add)
        {
            // Passed by reference through the whole walk, so objects of equal depth draw in tree
            // order.
            ++sequence;
            const CAABB3D& box = object->GetWorldBoundingBox();
            // The depth is the negated z of the box's centre: a box from z = -30 to -10 gets 20,
            // so larger means further along negative z.
            renderQueue->Add(object, -(box.minZ + box.maxZ) * 0.5f, sequence);
        }
    }

    // A parent's layer test does not prune its children; only never-visible does.
    for (int i = 0; i < object->GetNumChildren(); ++i)
        BuildRenderQueue(object->GetChild(i), camera, visibility, flags, sequence, stats);
}

void CScene::GetLights(CSceneObject* object, int inheritedLayerFlags, int cameraLayerMask)
{
    const int flags = object->GetLayerFlags() >= 0 ? object->GetLayerFlags() : inheritedLayerFlags;
    // Past MAX_LIGHTS the list moves to the heap (logged once) rather than drop a light.
    if (PassesLayerTest(flags, cameraLayerMask) && object->GetLight() != nullptr)
        lights.PushBack(object);
    for (int i = 0; i < object->GetNumChildren(); ++i)
        GetLights(object->GetChild(i), flags, cameraLayerMask);
}

// Visibility and layers are not asked, so hidden objects are updated too.
void CScene::UpdateAnimation(CSceneObject* object, float time)
{
    if (object->GetMesh() != nullptr && object->GetBoneAnimations() != nullptr)
        object->GetBoneAnimations()->Update(time);
    for (int i = 0; i < object->GetNumChildren(); ++i)
        UpdateAnimation(object->GetChild(i), time);
}

int CScene::GetNumSceneObjects() const { return CountNumSceneObjects(root); }

void CScene::SetOverrideMaterial(CMaterial* material) { renderQueue->SetOverrideMaterial(material); }

// Counts the object itself, so a bare root gives 1.
int CScene::CountNumSceneObjects(const CSceneObject* object)
{
    int count = 1;
    for (int i = 0; i < object->GetNumChildren(); ++i)
        count += CountNumSceneObjects(object->GetChild(i));
    return count;
}
