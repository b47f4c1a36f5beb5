#pragma once
// Turns the objects a camera pass selected into draw calls: one entry per object and material,
// depth-writing materials first from near to far and all others from far to near, runs of
// small meshes with identical materials merged into one batch, and the strongest lights of each
// draw chosen. Debug outlines and origin crosses go into a line mesh drawn at the end.

#include "core/containers/CVector.h"

class CDefaultShaderProgram;
class CMaterial;
class CMesh;
class CSceneCamera;
class CSceneObject;
class CSceneStats;
template <typename T>
class IRenderer;

namespace Math
{
class CMatrix4f;
}

class CRenderQueue
{
public:
    struct SRenderObject
    {
        CSceneObject* object;
        CMaterial* material;
        // Depth write and depth test both on: the group drawn first.
        bool front;
        // The object's place in the scene walk, from 1; breaks depth ties.
        int sequence;
        // Minus the eye-facing z of the object's world bounds centre.
        float depth;
    };

    class CSortFunctor
    {
    public:
        bool operator()(const SRenderObject& x, const SRenderObject& y) const;
    };

    // Batches runs of meshes of at most maxBatchVertices vertices into a mesh of batchSize
    // vertices and indices. With debug, outlines are drawn with debugProgram.
    CRenderQueue(bool batching, CDefaultShaderProgram* debugProgram, bool debug, int maxBatchVertices, int batchSize);
    ~CRenderQueue();
    CRenderQueue(const CRenderQueue&) = delete;
    CRenderQueue& operator=(const CRenderQueue&) = delete;

    // One entry per material; nothing for an object without a mesh, mesh data or material.
    void Add(CSceneObject* object, float depth, int sequence);
    // Draws the entries for camera and empties the queue; stats may be null.
    void Render(IRenderer<CMesh>* renderer, float time, CSceneCamera* camera, const CVector<CSceneObject*>& lights,
                bool drawMeshes, bool drawDebugBoxes, bool drawDebugLines, CSceneStats* stats);

    // Drawn in place of every entry's material; batching still follows the entries' own.
    void SetOverrideMaterial(CMaterial* material) { overrideMaterial = material; }
    CMaterial* GetOverrideMaterial() const { return overrideMaterial; }

    int GetNumEntries() const { return entries.GetSize(); }
    CMesh* GetBatchMesh() const { return batchMesh; }
    CMesh* GetDebugMesh() const { return debugMesh; }

private:
    // Merges entries first .. first + count - 1 into the batch mesh; the number merged.
    int MergeRun(int first, int count);
    void AddDebugShapes(int first, int count, bool merged, const Math::CMatrix4f& view, bool drawDebugBoxes,
                        bool drawDebugLines);

    CVector<SRenderObject> entries;
    CMesh* batchMesh;
    CMesh* debugMesh;
    CMaterial* debugMaterial;
    CMaterial* overrideMaterial;
    bool batching;
    int maxBatchVertices;
    int batchSize;
};

// Whether two meshes may share a batch: few enough vertices, the same primitive, and the same
// named vertex buffers with the same layouts on both sides.
bool CanBatch(const CMesh& a, const CMesh& b, int maxVertices);
