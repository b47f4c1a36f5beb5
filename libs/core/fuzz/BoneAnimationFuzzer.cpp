// Feeds arbitrary bytes to the bone-animation reader and blends whatever it accepts into a
// small skinned mesh at several times, looping and not, with and without interpolation.
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CModelLoader.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"

#include <cstddef>
#include <cstdint>

namespace
{
SP<CMeshData> MakeSkinnedData()
{
    SP<CMeshData> data(new CMeshData(2, 0, CMeshData::RENDER_MODE_TRIANGLES));
    data->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                          CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    data->CreateSkeleton(3, 2);
    Math::CMatrix4f identity;
    identity.Identity();
    // Passing b - 1 links the three bones into a chain: bone 0 gets -1 and so has no parent, bone
    // 1 hangs from 0 and bone 2 from 1.
    for (int b = 0; b < 3; ++b)
        data->GetSkeletonData()->SetBone(b, identity, identity, b - 1, CStringId());
    // 2 is the highest index a skeleton of three bones allows.
    data->GetSkeletonData()->GetBoneIndices()->GetBytes()[3] = 2;
    data->GetSkeletonData()->GetBoneWeights()->GetFloats()[0] = 1.0f;
    return data;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    CBoneAnimationData* animationData =
        CModelLoader::LoadQVAnimationFromBuffer(data, static_cast<unsigned int>(size), "fuzz");
    if (!animationData)
        return 0;
    // Both entries below play this one object, so it is held by a shared pointer before they are
    // added.
    SP<CBoneAnimationData> shared(animationData);
    // Built at the first accepted input and kept for later ones; the mesh and player are new each
    // time.
    static SP<CMeshData> meshData = MakeSkinnedData();
    CMesh mesh(meshData, true, false);

    CSceneObjectBoneAnimations player(2);
    player.AddAnimation(CStringId("a"), CStringId(), "", shared, true);
    player.AddAnimation(CStringId("b"), CStringId(), "", shared, false);
    // Index 1 is "b", the second one added.
    player.GetAnimation(1)->layer = 1;
    player.GetAnimation(1)->animation.loopCount = 0;
    player.Play(CStringId("a"), 0.0f);
    player.Play(CStringId("b"), 0.25f);
    // Steps accumulate: the totals are 0, 0.016, 0.316, 2.016 and 14.516.
    const float steps[] = {0.0f, 0.016f, 0.3f, 1.7f, 12.5f};
    for (float dt : steps)
    {
        // Order matters: time advances first, then the pose reaches the mesh's bones, their
        // matrices follow, and skinning comes last.
        player.Update(dt);
        player.UpdateBones(&mesh);
        mesh.UpdateBoneMatrices();
        mesh.UpdateSkin(false);
    }
    return 0;
}
