// Feeds arbitrary bytes to the model reader and uses whatever it accepts the way the scene
// does: bounds, depth sort, a skinned mesh posed and skinned, and a merge into a batch.
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshBatcher.h"
#include "core/mesh/CModelLoader.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/MeshUtil.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CMeshData* meshData = CModelLoader::LoadQVModelFromBuffer(data, static_cast<unsigned int>(size), "fuzz");
    if (!meshData)
        return 0;
    SP<CMeshData> shared(meshData);
    shared->UpdateBoundingBox();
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
