/*
 * Tests how bone animations are clocked, faded, blended and written into a mesh's skeleton pose.
 * Most tests build frame data with MakeData, add it to a player, play it, and then step the clock
 * with Update or set its time by hand. Those that check the pose call UpdateBones on an
 * SSkinnedMesh. Frame matrices and bind poses are translations with distinct values, so a pose
 * shows which frame, bone and source went into it. Clock times count frames, not seconds.
 */
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"
#include "coretest/GeometryTestUtil.h"
#include "coretest/LogCapture.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;

namespace
{
const int FRAMES = 5;
const int BONES = 2;

// Frame f of bone b moves by (f, b, offset): every matrix is told apart by its translation.
SP<CBoneAnimationData> MakeData(float offset, int bones = BONES, int framesPerSecond = 10)
{
    // Matrices are stored frame by frame, with all bones of one frame together, hence the index f
    // * bones + b.
    SP<CBoneAnimationData> data(new CBoneAnimationData(FRAMES, framesPerSecond, bones));
    for (int f = 0; f < FRAMES; ++f)
        for (int b = 0; b < bones; ++b)
            data->GetMatrices()[f * bones + b] =
                TranslationMatrix(static_cast<float>(f), static_cast<float>(b), offset);
    return data;
}

// A skinned mesh of two root bones whose bind pose is a translation by (0, 0, 50 + b).
struct SSkinnedMesh
{
    SSkinnedMesh()
    {
        SP<CMeshData> data(new CMeshData(1, 0, CMeshData::RENDER_MODE_TRIANGLES));
        data->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                              CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
        data->CreateSkeleton(BONES, 1);
        // The parent index -1 makes each bone a root, so no parent transform mixes into the poses
        // that the tests compare.
        for (int b = 0; b < BONES; ++b)
            data->GetSkeletonData()->SetBone(b, BindPose(b), IdentityMatrix(), -1, CStringId());
        mesh = new CMesh(data, true, false);
    }
    ~SSkinnedMesh() { delete mesh; }

    // The z of 50 and above sets a bind pose apart from frame data, whose z is 0 or 10 in these
    // tests.
    static CMatrix4f BindPose(int b) { return TranslationMatrix(0, 0, 50.0f + static_cast<float>(b)); }
    const CMatrix4f& Pose(int b) const { return mesh->GetSkeleton()->GetPose()[b]; }

    CMesh* mesh;
};

// The pose the blend must give for bone b: a translation, with the 1 of the diagonal summed
// from the weighted parts.
CMatrix4f Translation(float x, float y, float z) { return TranslationMatrix(x, y, z); }
} // namespace

TEST(BoneAnimationData, StartsWithZeroMatrices)
{
    CBoneAnimationData data(3, 30, 2);
    // Three frames of two bones make six matrices; the last one, at index 5, is then compared with
    // no tolerance.
    EXPECT_EQ(data.GetMatrices().GetSize(), 6);
    ExpectMatrixNear(data.GetMatrices()[5], CMatrix4f(), 0.0f);
}

TEST(BoneAnimations, OneFullAnimationGivesItsFrameMatrices)
{
    SSkinnedMesh skinned;
    CSceneObjectBoneAnimations player(4);
    SP<CBoneAnimationData> data = MakeData(0);
    EXPECT_EQ(player.AddAnimation(CStringId("walk"), CStringId("tag"), "user", data, true), 0);
    player.Play(CStringId("walk"), 0.0f);
    // Time 2.0 is frame 2, so bone b is expected at (2, b, 0).
    player.GetAnimation(0)->animation.time = 2.0f;
    player.UpdateBones(skinned.mesh);
    ExpectMatrixNear(skinned.Pose(0), Translation(2, 0, 0));
    ExpectMatrixNear(skinned.Pose(1), Translation(2, 1, 0));
    EXPECT_TRUE(skinned.mesh->GetSkeleton()->UpdateBoneMatrices());
}

TEST(BoneAnimations, FrameSamplingAtFractionalTimes)
{
    struct SCase
    {
        float time;
        bool interpolate;
        int loopCount;
        float expectedX; // bone 0's translation along x
    };
    // Without interpolation the nearest frame is shown: 2.25 gives frame 2 and 2.5 gives frame 3.
    // In the looping case the time is 3.5, and half of frame 3 plus half of frame 0 is x = 1.5.
    const SCase cases[] = {
        {2.25f, true, 0, 2.25f},         {2.25f, false, 0, 2.0f},
        {2.5f, false, 0, 3.0f},          {4.0f, true, 0, 4.0f}, // a finished clock shows its last frame
        {FRAMES - 1.5f, true, -1, 1.5f},                        // looping: frame 3 blends half-way towards frame 0
    };
    for (const SCase& c : cases)
    {
        SSkinnedMesh skinned;
        CSceneObjectBoneAnimations player(1);
        SP<CBoneAnimationData> data = MakeData(0);
        player.AddAnimation(CStringId("walk"), CStringId(), "", data, c.interpolate);
        CSceneObjectBoneAnimation* animation = player.GetAnimation(0);
        animation->animation.loopCount = c.loopCount;
        // Played before the time is set, so that starting the clock cannot overwrite the time
        // under test.
        player.Play(animation);
        animation->animation.time = c.time;
        player.UpdateBones(skinned.mesh);
        EXPECT_NEAR(skinned.Pose(0)[12], c.expectedX, 1e-5f) << "time " << c.time;
    }
}

TEST(BoneAnimations, EqualWeightsGiveTheMeanOfTheFrames)
{
    SSkinnedMesh skinned;
    CSceneObjectBoneAnimations player(2);
    SP<CBoneAnimationData> low = MakeData(0);
    SP<CBoneAnimationData> high = MakeData(10);
    player.AddAnimation(CStringId("low"), CStringId(), "", low, true);
    player.AddAnimation(CStringId("high"), CStringId(), "", high, true);
    // On separate layers, playing the second animation does not stop the first, and both stay at
    // full weight.
    player.GetAnimation(1)->layer = 1;
    player.Play(player.GetAnimation(0));
    player.Play(player.GetAnimation(1));
    player.UpdateBones(skinned.mesh);
    // Both clocks stand at frame 0, so bone 1 has y = 1 in each source and z is the mean of 0 and
    // 10.
    ExpectMatrixNear(skinned.Pose(1), Translation(0, 1, 5));
}

TEST(BoneAnimations, FadedOutAnimationsReturnTheBindPose)
{
    SSkinnedMesh skinned;
    CSceneObjectBoneAnimations player(1);
    SP<CBoneAnimationData> data = MakeData(0);
    player.AddAnimation(CStringId("walk"), CStringId(), "", data, true);
    player.Play(player.GetAnimation(0));
    // 0.1 s at 10 frames per second is one frame, which puts bone 0 at x = 1.
    player.Update(0.1f);
    player.UpdateBones(skinned.mesh);
    ExpectMatrixNear(skinned.Pose(0), Translation(1, 0, 0));

    player.StopAll();
    EXPECT_FALSE(player.IsAnimating());
    // UpdateBones blends again only after an Update, so without this step the old pose would
    // remain.
    player.Update(0.1f);
    player.UpdateBones(skinned.mesh);
    // With no animation left to contribute, bone 1 returns to its bind pose at z = 51 rather than
    // to a zero matrix.
    ExpectMatrixNear(skinned.Pose(1), SSkinnedMesh::BindPose(1));
}

TEST(BoneAnimations, BlendingWaitsForTheNextUpdate)
{
    SSkinnedMesh skinned;
    CSceneObjectBoneAnimations player(1);
    SP<CBoneAnimationData> data = MakeData(0);
    player.AddAnimation(CStringId("walk"), CStringId(), "", data, true);
    player.Play(player.GetAnimation(0));
    player.UpdateBones(skinned.mesh);
    player.GetAnimation(0)->animation.time = 3.0f;
    // No Update came between the two calls, so the second does not blend and the pose stays at
    // frame 0 although the clock says 3.
    player.UpdateBones(skinned.mesh);
    ExpectMatrixNear(skinned.Pose(0), Translation(0, 0, 0));
}

TEST(BoneAnimations, ClockCountsFramesAndStopsOnTheLastOne)
{
    CSceneObjectBoneAnimations player(1);
    SP<CBoneAnimationData> data = MakeData(0);
    player.AddAnimation(CStringId("walk"), CStringId(), "", data, false);
    CSceneObjectBoneAnimation* animation = player.GetAnimation(0);
    animation->animation.loopCount = 0;
    player.Play(animation);
    EXPECT_TRUE(player.IsAnimating());
    // 10 frames per second: 0.25 s is 2.5 frames.
    EXPECT_TRUE(player.Update(0.25f));
    EXPECT_FLOAT_EQ(animation->animation.time, 2.5f);
    // Another 10 frames would lead to 12.5; with no loops the clock stops at 4, the index of the
    // last of the five frames.
    player.Update(1.0f);
    EXPECT_EQ(animation->animation.time, FRAMES - 1.0f);
    EXPECT_FALSE(player.IsAnimating());
    // Still fully faded in: it keeps showing its last frame.
    EXPECT_EQ(animation->fade, 1.0f);
}

TEST(BoneAnimations, PlayStopsOnlyTheSameLayer)
{
    CSceneObjectBoneAnimations player(3);
    SP<CBoneAnimationData> data = MakeData(0);
    for (const char* name : {"a", "b", "c"})
        player.AddAnimation(CStringId(name), CStringId(), "", data, true);
    // The first two animations share the default layer; the third gets its own and must not be
    // touched when "b" starts.
    player.GetAnimation(2)->layer = 1;
    player.Play(player.GetAnimation(0));
    player.Play(player.GetAnimation(2));
    // Playing "b" stops "a" at once and drops its fade to 0, as both are on the same layer.
    player.Play(CStringId("b"), 0.0f);
    EXPECT_EQ(player.GetAnimation(0)->animation.state, CAnimation::STATE_STOPPED);
    EXPECT_EQ(player.GetAnimation(0)->fade, 0.0f);
    EXPECT_EQ(player.GetAnimation(1)->animation.state, CAnimation::STATE_PLAYING);
    EXPECT_EQ(player.GetAnimation(2)->animation.state, CAnimation::STATE_PLAYING);
    // An unknown name must be ignored and must not stop what is already playing on a layer.
    player.Play(CStringId("missing"), 0.0f);
    EXPECT_EQ(player.GetAnimation(1)->animation.state, CAnimation::STATE_PLAYING);
}

TEST(BoneAnimations, CrossFadeMovesTheFadesAtOppositeRates)
{
    CSceneObjectBoneAnimations player(2);
    SP<CBoneAnimationData> data = MakeData(0);
    player.AddAnimation(CStringId("idle"), CStringId(), "", data, true);
    player.AddAnimation(CStringId("walk"), CStringId(), "", data, true);
    CSceneObjectBoneAnimation* idle = player.GetAnimation(0);
    CSceneObjectBoneAnimation* walk = player.GetAnimation(1);
    player.Play(idle);
    // Fading over 0.5 s changes each fade by 2 per second, so after 0.25 s both stand at 0.5.
    player.Play(CStringId("walk"), 0.5f);
    EXPECT_EQ(walk->animation.state, CAnimation::STATE_PLAYING);
    player.Update(0.25f);
    EXPECT_FLOAT_EQ(idle->fade, 0.5f);
    EXPECT_FLOAT_EQ(walk->fade, 0.5f);
    // This step is longer than the rest of the fade: the values would pass to 1.5 and -0.5 and
    // must be held at 1 and 0. The finished fade clears its speed, and the animation that faded
    // out is stopped.
    player.Update(0.5f);
    EXPECT_EQ(walk->fade, 1.0f);
    EXPECT_EQ(walk->fadeSpeed, 0.0f);
    EXPECT_EQ(idle->fade, 0.0f);
    EXPECT_EQ(idle->animation.state, CAnimation::STATE_STOPPED);
}

TEST(BoneAnimations, CrossFadeOfZeroPlaysAtOnce)
{
    CSceneObjectBoneAnimations player(2);
    SP<CBoneAnimationData> data = MakeData(0);
    player.AddAnimation(CStringId("idle"), CStringId(), "", data, true);
    player.AddAnimation(CStringId("walk"), CStringId(), "", data, true);
    player.Play(player.GetAnimation(0));
    // A duration of zero must take effect within the call itself; no Update follows before the
    // checks.
    player.CrossFade(player.GetAnimation(1), 0.0f);
    EXPECT_EQ(player.GetAnimation(1)->fade, 1.0f);
    EXPECT_EQ(player.GetAnimation(0)->fade, 0.0f);
    EXPECT_EQ(player.GetAnimation(0)->animation.state, CAnimation::STATE_STOPPED);
}

TEST(BoneAnimations, BonesMissingFromTheAnimationKeepTheirRestPose)
{
    SSkinnedMesh skinned;
    LogCapture log;
    CSceneObjectBoneAnimations player(1);
    // The data has one bone while the skeleton has two, so bone 1 finds no matrix in it.
    SP<CBoneAnimationData> data = MakeData(0, 1);
    player.AddAnimation(CStringId("short"), CStringId(), "", data, true);
    player.Play(player.GetAnimation(0));
    player.UpdateBones(skinned.mesh);
    // A step of zero moves no clock but allows the next UpdateBones to blend again, which gives
    // the mismatch a second chance to be logged.
    player.Update(0.0f);
    player.UpdateBones(skinned.mesh);
    ExpectMatrixNear(skinned.Pose(0), Translation(0, 0, 0));
    ExpectMatrixNear(skinned.Pose(1), SSkinnedMesh::BindPose(1));
    // Two blends with the same mismatch must log one message, not one for each blend.
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(BoneAnimations, FramesOfTheLongestClockStayInRange)
{
    // The highest frame count an int can hold; with zero bones there are no matrices to allocate
    // for it.
    SP<CBoneAnimationData> data(new CBoneAnimationData(0x7FFFFFFF, 30, 0));
    CSceneObjectBoneAnimation animation(CStringId("long"), CStringId(), "", data, true);
    animation.animation.loopCount = 0;
    animation.animation.Start(0.0f, animation.GetLength());
    // A step far beyond the length, so that the clock stops at its end.
    animation.animation.Update(1e10f, animation.GetLength());
    int from = 0;
    int to = 0;
    float blend = 0.0f;
    animation.GetCurrentFrameBlend(from, to, blend);
    // The last index, 2147483646, rounds to 2147483648 as a float, which no longer fits an int.
    // The frame must therefore be limited to the last index, with nothing blended in from a
    // following frame.
    EXPECT_EQ(from, 0x7FFFFFFE);
    EXPECT_EQ(blend, 0.0f);
}
