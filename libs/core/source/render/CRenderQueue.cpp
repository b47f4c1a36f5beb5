/*
 * Collects one entry per object and material, sorts the entries and draws them through a renderer,
 * merging compatible neighbours into a shared batch mesh. Add fills the list; Render sorts, walks
 * and empties it, so entries must be added anew before each Render. For each entry Render looks
 * ahead for a run that may share its draw, MergeRun copies as much of that run as fits, and the
 * loop skips what was merged. Debug outlines gather in their own mesh along the way and are drawn
 * last.
 */
#include "core/render/CRenderQueue.h"

#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/containers/CStaticVector.h"
#include "core/containers/Sort.h"
#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/qgl.h"
#include "core/mesh/CDebugMeshFactory.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshBatcher.h"
#include "core/mesh/MeshUtil.h"
#include "core/render/CLight.h"
#include "core/render/CMaterial.h"
#include "core/render/CMaterialUtil.h"
#include "core/render/CRenderData.h"
#include "core/render/IRenderer.h"
#include "core/render/SLightContribution.h"
#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Data type, content type and component count.
const unsigned short LAYOUT_BITS = 0x1FF;
const int MAX_LIGHT_CANDIDATES = 16;

// Buffers match by name and by the layout bits of their descriptors; descriptor bits above 0x1FF
// may differ.
bool HasMatchingBuffer(const CMesh& other, const CStringId& name, const CVertexBuffer* buffer)
{
    const CVertexBuffer* match = other.GetVertexBuffer(name);
    return match != nullptr && (match->GetDescriptor() & LAYOUT_BITS) == (buffer->GetDescriptor() & LAYOUT_BITS);
}

// Every buffer of a, its own first and then its data's, is matched in b.
bool BuffersMatchedIn(const CMesh& a, const CMesh& b)
{
    if (const CMeshData::CVertexBuffers* own = a.GetOwnVertexBuffers())
    {
        for (const auto& entry : own->GetEntries())
        {
            if (!HasMatchingBuffer(b, entry.key, entry.value))
                return false;
        }
    }
    for (const auto& entry : a.GetData()->GetVertexBuffers().GetEntries())
    {
        if (!HasMatchingBuffer(b, entry.key, entry.value))
            return false;
    }
    return true;
}

// Goes by the program's uniforms, not by the mesh. A program that poses vertices itself needs the
// matrices of one mesh, so its draws cannot join a run.
bool UsesBoneMatrices(const CMaterial* material)
{
    return material->program != nullptr &&
           material->program->GetUniformLocation(CDefaultShaderProgram::UNIFORM_BONE_MATRICES) != -1;
}

float Clamp01(float value)
{
    // The negated test also turns NaN, which fails every comparison, into 0.
    if (!(value > 0.0f))
        return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// Clamps the light's position to the box to find the nearest point, so a light inside gives 0. For
// a box from 0 to 10 on each axis and a light at (13, 14, 5) that point is (10, 10, 5) and the
// distance sqrt(9 + 16) = 5.
float DistanceToBox(const CLight& light, const CAABB3D& box)
{
    const float x = std::min(std::max(light.x, box.minX), box.maxX);
    const float y = std::min(std::max(light.y, box.minY), box.maxY);
    const float z = std::min(std::max(light.z, box.minZ), box.maxZ);
    const float dx = light.x - x;
    const float dy = light.y - y;
    const float dz = light.z - z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The strongest lights sharing a layer with the object, at most what a draw takes.
void ChooseLights(const CSceneObject& object, const CVector<CSceneObject*>& lights, CRenderData& data)
{
    CStaticVector<SLightContribution, MAX_LIGHT_CANDIDATES> candidates;
    for (CSceneObject* lightObject : lights)
    {
        CLight* light = lightObject->GetLight();
        if (light == nullptr || (lightObject->GetLayerFlags() & object.GetLayerFlags()) == 0)
            continue;
        SLightContribution candidate;
        candidate.light = light;
        // A w of 0 marks a directional light, as in fixed-function OpenGL; it has no distance to
        // fade over and counts in full.
        if (light->w == 0.0f)
        {
            candidate.contribution = 1.0f;
        }
        else
        {
            const float d = DistanceToBox(*light, object.GetWorldBoundingBox());
            // With attenuation factors 1, 0.1 and 0 and d = 10 this is 1 / (1 + 1) = 0.5.
            candidate.contribution = Clamp01(1.0f / (light->constantAttenuation + light->linearAttenuation * d +
                                                     light->quadraticAttenuation * d * d));
            if (candidate.contribution <= 0.01f)
                continue;
        }
        candidates.PushBack(candidate);
    }
    // The sort has to come before the cut below, which takes the first MAX_LIGHTS candidates.
    Sort::QuickSortList(candidates.GetData(), candidates.GetSize(), CLightSortFunctor());
    for (int i = 0; i < candidates.GetSize() && i < CRenderData::MAX_LIGHTS; ++i)
        data.lights.PushBack(candidates[i].light);
}

// The batch mesh holds indexed triangles; other meshes draw on their own.
bool FitsBatch(const CMesh& mesh, const CMesh& batch)
{
    return mesh.GetData()->GetIndices() != nullptr && mesh.GetData()->GetMode() == batch.GetData()->GetMode();
}
} // namespace

// Each mesh is held to maxVertices by itself; whether a whole run fits is left to the merge.
bool CanBatch(const CMesh& a, const CMesh& b, int maxVertices)
{
    if (!a.GetData() || !b.GetData())
        return false;
    const CMeshData& dataA = *a.GetData();
    const CMeshData& dataB = *b.GetData();
    if (dataA.GetVertexCount() > maxVertices || dataB.GetVertexCount() > maxVertices ||
        dataA.GetMode() != dataB.GetMode())
        return false;
    // Both directions are needed: if b has positions and colours but a just positions, a is
    // matched in b, yet b is not matched in a.
    return BuffersMatchedIn(a, b) && BuffersMatchedIn(b, a);
}

// Front entries come first, in ascending depth, so near surfaces hide later ones through the depth
// test. The others follow in descending depth, so blended layers build up from back to front.
// Depths 2 and 5 draw as 2, 5 in the first group and as 5, 2 in the second.
bool CRenderQueue::CSortFunctor::operator()(const SRenderObject& x, const SRenderObject& y) const
{
    if (x.front != y.front)
        return x.front;
    // Two equal infinite depths do not get past this test, so the subtraction cannot turn them
    // into NaN.
    if (x.depth != y.depth)
        return x.front ? y.depth - x.depth > 0.0f : x.depth - y.depth > 0.0f;
    return x.sequence < y.sequence;
}

CRenderQueue::CRenderQueue(bool batching, CDefaultShaderProgram* debugProgram, bool debug, int maxBatchVertices,
                           int batchSize)
    : batchMesh(nullptr)
    , debugMesh(nullptr)
    , debugMaterial(nullptr)
    , overrideMaterial(nullptr)
    , batching(batching)
    , maxBatchVertices(maxBatchVertices)
    , batchSize(batchSize)
{
    if (debug)
    {
        debugMesh = new CMesh(
            SP<CMeshData>(new CMeshData(64000, -1, false, CMeshData::RENDER_MODE_LINES, true, false, 3)), false, false);
        debugMaterial = new CMaterial();
        // SetBlend switches the depth test on, so switching it off has to come after this call.
        CMaterialUtil::SetBlend(debugMaterial, true);
        debugMaterial->program = debugProgram;
        // Outlines show through everything and leave the depth buffer alone.
        debugMaterial->depth.SetTestEnabled(false);
    }
    if (batching)
    {
        batchMesh = new CMesh(
            SP<CMeshData>(new CMeshData(batchSize, batchSize, true, CMeshData::RENDER_MODE_TRIANGLES, true, true, 3)),
            false, false);
    }
}

CRenderQueue::~CRenderQueue()
{
    // The override material and the debug program are borrowed and stay alive.
    delete debugMaterial;
    delete debugMesh;
    delete batchMesh;
}

// An object with two materials gets two entries and is drawn twice with the same mesh. One without
// a mesh, mesh data or materials is dropped silently. Only pointers are stored, so objects and
// materials must live until Render has emptied the list.
void CRenderQueue::Add(CSceneObject* object, float depth, int sequence)
{
    if (object == nullptr || object->GetMesh() == nullptr || !object->GetMesh()->GetData() ||
        object->GetNumMaterials() == 0)
        return;
    // A NaN depth (from a broken placement) would make the order inconsistent, which the sort
    // must never see; such objects go to the far end.
    if (std::isnan(depth))
        depth = std::numeric_limits<float>::infinity();
    for (CMaterial* material : object->GetMaterials())
    {
        SRenderObject entry;
        entry.object = object;
        entry.material = material;
        // Blending itself is not looked at: CMaterialUtil::SetBlend with true turns depth writes
        // off, and that is what moves a material to the back group.
        entry.front = material->depth.IsWriteEnabled() && material->depth.IsTestEnabled();
        entry.sequence = sequence;
        entry.depth = depth;
        entries.PushBack(entry);
    }
}

// Refills the batch mesh from entries in order and stops at the first that cannot be merged. The
// result is how many went in; 0 makes Render draw the first mesh by itself, and entries left over
// are met again by its loop.
int CRenderQueue::MergeRun(int first, int count)
{
    CMeshData& batchData = *batchMesh->GetData();
    // Starts with every buffer off, so that none stays on merely because an earlier run used it.
    for (auto& entry : batchData.GetVertexBuffers().GetEntries())
        entry.value->SetEnabled(false);
    batchData.SetVertexCount(0);
    batchData.SetIndexCount(0);

    int merged = 0;
    for (int k = first; k < first + count; ++k)
    {
        CSceneObject* object = entries[k].object;
        CMesh* mesh = object->GetMesh();
        if (object->GetBoneAnimations() != nullptr)
            object->GetBoneAnimations()->UpdateBones(mesh);
        mesh->UpdateBoneMatrices();
        mesh->UpdateSkin(true);
        // The object's world matrix goes into the merge because Render draws the batch with an
        // identity one.
        if (!CMeshBatcher::MergeMeshes(mesh, batchMesh, &object->GetWorldMatrix()))
            break;
        ++merged;
    }
    return merged;
}

// Outlines are stored in view space, which is why Render draws them with identity world and view
// matrices. White marks an object drawn alone, magenta a merged one, and a blue box surrounds the
// whole batch.
void CRenderQueue::AddDebugShapes(int first, int count, bool merged, const Math::CMatrix4f& view, bool drawDebugBoxes,
                                  bool drawDebugLines)
{
    for (int k = first; k < first + count; ++k)
    {
        CSceneObject* object = entries[k].object;
        const CAABB3D* box = object->GetMesh()->GetBoundingBox();
        if (box == nullptr)
            continue;
        // The left operand applies first: object to world, then world to view.
        Math::CMatrix4f m = object->GetWorldMatrix();
        m *= view;
        if (drawDebugBoxes)
            CDebugMeshFactory::AddBox(debugMesh, *box, m, merged ? CColorf::Magenta : CColorf::White);
        if (drawDebugLines)
        {
            const float width = box->maxX - box->minX;
            const float height = box->maxY - box->minY;
            // Half the width of the cross at the object's origin. A 100 by 60 box gives 6; a 1000
            // by 400 box gives 20, not 40.
            const float length = std::min(0.1f * std::min(width, height), 20.0f);
            CDebugMeshFactory::AddLine(debugMesh, m.TransformPoint(Math::CVector3f(-length, 0.0f, 0.0f)),
                                       m.TransformPoint(Math::CVector3f(length, 0.0f, 0.0f)), CColorf::White,
                                       CColorf::White);
            CDebugMeshFactory::AddLine(debugMesh, m.TransformPoint(Math::CVector3f(0.0f, length, 0.0f)),
                                       m.TransformPoint(Math::CVector3f(0.0f, -length, 0.0f)), CColorf::White,
                                       CColorf::White);
        }
    }
    if (drawDebugBoxes && merged)
        CDebugMeshFactory::AddBox(debugMesh, MeshUtil::CalculateBoundingBox(*batchMesh->GetData()), view,
                                  CColorf::Blue);
}

// The list is emptied even when drawMeshes is false. A null stats is accepted and just skips the
// counting.
void CRenderQueue::Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera,
                          const CVector<CSceneObject*>& lights, bool drawMeshes, bool drawDebugBoxes,
                          bool drawDebugLines, CSceneStats* stats)
{
    if (debugMesh != nullptr)
    {
        debugMesh->GetData()->SetVertexCount(0);
        debugMesh->GetData()->SetIndexCount(0);
    }
    qglViewport(camera->viewport.x, camera->viewport.y, camera->viewport.width, camera->viewport.height);
    // A copy, since GetViewMatrix returns a reference to a member that it rebuilds at each call.
    const Math::CMatrix4f view = camera->GetViewMatrix();
    std::sort(entries.begin(), entries.end(), CSortFunctor());

    Math::CMatrix4f identity;
    identity.Identity();
    CRenderData data;
    // The data holds addresses, so the camera and the local matrices must outlive the last
    // renderer call.
    data.projection = &camera->projection;
    data.view = &view;
    data.time = time;
    data.scissor = &camera->scissor;
    data.stencil = &camera->stencil;
    data.colorMask = &camera->colorMask;

    const int count = entries.GetSize();
    for (int i = 0; i < count; ++i)
    {
        SRenderObject& entry = entries[i];
        CMesh* mesh = entry.object->GetMesh();
        if (mesh == nullptr || !mesh->GetData())
            continue;

        // Counts the followers of entry i, not the entry itself: a run of three gives 2, and
        // MergeRun is asked for 3. The search ends at the first misfit, as reaching past it would
        // change the draw order.
        int runLength = 0;
        if (batching && batchMesh != nullptr && i + 1 < count && FitsBatch(*mesh, *batchMesh))
        {
            for (int j = i + 1; j < count; ++j)
            {
                // Followers are compared with the first entry. An identical material means the
                // same program, so the bone matrix test on the follower covers the first entry
                // too.
                const SRenderObject& next = entries[j];
                CMesh* nextMesh = next.object->GetMesh();
                if (nextMesh == nullptr || !nextMesh->GetData() || !FitsBatch(*nextMesh, *batchMesh) ||
                    !CanBatch(*mesh, *nextMesh, maxBatchVertices) ||
                    (next.material != entry.material && !next.material->IsIdentical(*entry.material)) ||
                    UsesBoneMatrices(next.material))
                    break;
                ++runLength;
            }
        }

        int merged = 0;
        if (runLength >= 1)
            merged = MergeRun(i, runLength + 1);

        CMesh* drawMesh = mesh;
        int drawn = 1;
        if (merged >= 1)
        {
            // Counts the draws saved: five meshes in one batch add 4.
            if (stats != nullptr)
                stats->batched += merged - 1;
            drawMesh = batchMesh;
            data.world = &identity;
            drawn = merged;
        }
        else
        {
            // Also what happens when even the first mesh does not fit the batch: it draws alone.
            if (entry.object->GetBoneAnimations() != nullptr)
                entry.object->GetBoneAnimations()->UpdateBones(mesh);
            mesh->UpdateBoneMatrices();
            data.world = &entry.object->GetWorldMatrix();
        }

        ChooseLights(*entry.object, lights, data);
        if (drawMeshes)
        {
            // The override takes effect at the draw alone; sorting and batching went by the
            // entries' own materials.
            CMaterial& material = overrideMaterial != nullptr ? *overrideMaterial : *entry.material;
            renderer->Render(drawMesh, material, data, stats != nullptr ? &stats->renderStats : nullptr);
        }
        // ChooseLights appends, so the list must be empty again before the next entry.
        data.lights.Clear();

        if (debugMesh != nullptr)
            AddDebugShapes(i, drawn, merged >= 1, view, drawDebugBoxes, drawDebugLines);

        // The loop adds one more: after a batch of 3 at i = 4, i is 6 here and 7 on the next
        // round.
        i += drawn - 1;
    }
    entries.Clear();

    if ((drawDebugBoxes || drawDebugLines) && debugMesh != nullptr && debugMaterial != nullptr)
    {
        data.view = &identity;
        data.world = &identity;
        renderer->Render(debugMesh, *debugMaterial, data, nullptr);
    }
}
