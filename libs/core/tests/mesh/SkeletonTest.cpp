/*
 * Checks how local bone matrices become model space matrices and then skinning matrices, on a
 * chain of three bones whose results can be worked out by hand. CSkeletonData holds the bones and
 * composes children with their parents, while CSkeleton holds a current pose and recomputes only
 * when that pose has changed.
 */
#include "core/mesh/CMeshData.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
// A chain root -> middle -> tip, each bone one unit along x from its parent, with consistent
// inverse bind matrices.
struct SChain
{
    SChain() : data(1, 0, CMeshData::RENDER_MODE_TRIANGLES)
    {
        data.CreateSkeleton(3, 1);
        CSkeletonData* skeleton = data.GetSkeletonData();
        // Each inverse bind undoes the sum of the steps from the root: 1, 2 and 3 units. A root
        // has parent -1.
        skeleton->SetBone(0, TranslationMatrix(1, 0, 0), TranslationMatrix(-1, 0, 0), -1, CStringId("root"));
        skeleton->SetBone(1, TranslationMatrix(1, 0, 0), TranslationMatrix(-2, 0, 0), 0, CStringId("middle"));
        skeleton->SetBone(2, TranslationMatrix(1, 0, 0), TranslationMatrix(-3, 0, 0), 1, CStringId("tip"));
    }

    CMeshData data;
};
} // namespace

TEST(SkeletonData, FreshBonesAreRootsWithZeroMatrices)
{
    CMeshData data(1, 0, CMeshData::RENDER_MODE_TRIANGLES);
    data.CreateSkeleton(2, 1);
    const CSkeletonData* skeleton = data.GetSkeletonData();
    EXPECT_EQ(skeleton->GetParent(1), -1);
    EXPECT_TRUE(skeleton->GetBoneName(1).IsNull());
    ExpectMatrixNear(skeleton->GetBindPose()[1], CMatrix4f());
}

TEST(SkeletonData, ChildMatricesComposeWithTheirParents)
{
    SChain chain;
    CMatrix4f matrices[3] = {TranslationMatrix(1, 0, 0), ScaleMatrix(2, 2, 2), TranslationMatrix(0, 1, 0)};
    // Composes in the array it is given, so matrices holds model space results afterwards; the
    // inverse bind matrices are not part of them.
    chain.data.GetSkeletonData()->UpdateFinalMatrices(matrices);
    // tip = root x middle x tip: the tip's origin lands at 1 + 2 x (0, 1, 0).
    ExpectVectorNear(matrices[2].TransformPoint(CVector3f()), CVector3f(1, 2, 0));
    ExpectVectorNear(matrices[1].TransformPoint(CVector3f(1, 0, 0)), CVector3f(3, 0, 0));
}

TEST(Skeleton, StartsInTheBindPoseWithIdentitySkinning)
{
    SChain chain;
    CSkeleton skeleton(chain.data.GetSkeletonData());
    // The tip stands at 3 along x and its inverse bind moves by -3, which leaves no movement.
    for (int i = 0; i < 3; ++i)
        ExpectMatrixNear(skeleton.GetBoneMatrices()[i], IdentityMatrix());
    // Converted in place to model space.
    ExpectVectorNear(skeleton.GetPose()[2].TransformPoint(CVector3f()), CVector3f(3, 0, 0));
}

TEST(Skeleton, RecomputesOnlyAfterThePoseChanges)
{
    SChain chain;
    CSkeleton skeleton(chain.data.GetSkeletonData());
    // The constructor has already computed the matrices, so nothing is pending.
    EXPECT_FALSE(skeleton.UpdateBoneMatrices());

    // Bend the middle bone up by one unit: the tip follows it.
    const CMatrix4f pose[3] = {TranslationMatrix(1, 0, 0), TranslationMatrix(1, 1, 0), TranslationMatrix(1, 0, 0)};
    skeleton.SetPose(pose);
    EXPECT_TRUE(skeleton.UpdateBoneMatrices());
    EXPECT_FALSE(skeleton.UpdateBoneMatrices());
    ExpectMatrixNear(skeleton.GetBoneMatrices()[0], IdentityMatrix());
    ExpectMatrixNear(skeleton.GetBoneMatrices()[1], TranslationMatrix(0, 1, 0));
    // The tip stands at (3, 1, 0) and its inverse bind takes off 3 along x, leaving (0, 1, 0).
    ExpectMatrixNear(skeleton.GetBoneMatrices()[2], TranslationMatrix(0, 1, 0));
}

TEST(SkeletonData, BoneOutsideTheSkeletonIsRefused)
{
    SChain chain;
    LogCapture log;
    // 3 is one past the last bone and -1 one before the first; each call is logged once and adds
    // no bone.
    chain.data.GetSkeletonData()->SetBone(3, CMatrix4f(), CMatrix4f(), 0, CStringId("extra"));
    chain.data.GetSkeletonData()->SetBone(-1, CMatrix4f(), CMatrix4f(), 0, CStringId("extra"));
    EXPECT_EQ(chain.data.GetSkeletonData()->GetBoneCount(), 3);
    EXPECT_EQ(log.ErrorCount(), 2);
}
