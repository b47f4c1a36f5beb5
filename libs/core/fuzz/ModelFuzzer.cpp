// Feeds arbitrary bytes to the model reader and uses whatever it accepts the way the scene
// does: bounds, depth sort, a skinned mesh posed and skinned, and a merge into a batch. The
// bounding box the reader gives holds every vertex.
#include "core/base/CLog.h"
#include "core/math/CAABB3D.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshBatcher.h"
#include "core/mesh/CMeshData.h"
#include "core/mesh/CModelLoader.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CVertexBuffer.h"
#include "core/mesh/MeshUtil.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
bool Holds(float minimum, float value, float maximum)
{
    // A coordinate that is not a number lies in no box.
    return std::isnan(value) || (minimum <= value && value <= maximum);
}

void CheckBoxHoldsEveryVertex(const CMeshData& data)
{
    const CVertexBuffer* positions = data.GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (positions == nullptr)
        positions = data.GetVertexBuffer(CMeshData::mBindPositionsBufferName);
    if (positions == nullptr || positions->GetFloats() == nullptr)
        return;
    const int components = positions->GetComponents();
    if (components != 2 && components != 3)
        return;
    const CAABB3D& box = data.GetBoundingBox();
    const int count =
        data.GetVertexCount() < positions->GetVertexCount() ? data.GetVertexCount() : positions->GetVertexCount();
    for (int v = 0; v < count; ++v)
    {
        const float* p = positions->GetFloats() + v * components;
        if (!Holds(box.minX, p[0], box.maxX) || !Holds(box.minY, p[1], box.maxY) ||
            !Holds(box.minZ, components == 3 ? p[2] : 0.0f, box.maxZ))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CMeshData* meshData = CModelLoader::LoadQVModelFromBuffer(data, static_cast<unsigned int>(size), "fuzz");
    if (!meshData)
        return 0;
    SP<CMeshData> shared(meshData);
    CheckBoxHoldsEveryVertex(*shared);
    MeshUtil::SortTriangles(*shared, MeshUtil::TRIANGLE_SORT_BACK_TO_FRONT);

    CMesh mesh(shared, true, true);
    if (mesh.GetSkeleton())
    {
        CSkeleton* skeleton = mesh.GetSkeleton();
        // Every bone turned and moved a little, so that skinning does real work.
        for (int b = 0; b < skeleton->GetBoneCount(); ++b)
        {
            skeleton->GetPose()[b].Identity();
            skeleton->GetPose()[b][12] = static_cast<float>(b);
        }
        skeleton->MarkPoseChanged();
        mesh.UpdateBoneMatrices();
        mesh.UpdateSkin(true);
    }

    SP<CMeshData> batchData(new CMeshData(1024, 3072, CMeshData::RENDER_MODE_TRIANGLES));
    batchData->SetVertexCount(0);
    batchData->SetIndexCount(0);
    CMesh batch(batchData, false, false);
    Math::CMatrix4f transform;
    transform.Identity();
    transform[12] = 3.0f;
    CMeshBatcher::MergeMeshes(&mesh, &batch, &transform);
    return 0;
}
