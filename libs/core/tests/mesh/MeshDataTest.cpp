/*
 * Covers vertex buffer storage, mesh data and its counts, bounding boxes, triangle sorting and
 * software skinning. The data objects are built directly, without a mesh around them, and their
 * raw float, byte and index arrays are filled by hand. Buffers are found by name, and a missing
 * one gives null or a size of 0. The skinning tests share a fixture that supplies bind-pose input,
 * two bone matrices and output arrays; some first fill the outputs with a marker to prove that
 * nothing was written.
 */
#include "core/mesh/CMeshData.h"
#include "core/mesh/CSkeletonData.h"
#include "core/mesh/CVertexBufferUtil.h"
#include "core/mesh/MeshUtil.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
// The count is in floats, not vertices, so two vertices of three components need 6. The buffer
// must exist, hold floats and be large enough, as nothing is checked here.
void SetPositions(CMeshData& data, const CStringId& name, const float* values, int count)
{
    float* floats = data.GetVertexBuffer(name)->GetFloats();
    for (int i = 0; i < count; ++i)
        floats[i] = values[i];
}
} // namespace

TEST(VertexBuffer, StorageIsZeroedAndRoundedToFourElements)
{
    CVertexBuffer buffer(CVertexBuffer::DATA_TYPE_FLOAT, 3, false, 5, CVertexBuffer::CONTENT_TYPE_POSITIONS);
    EXPECT_EQ(buffer.GetComponents(), 3);
    EXPECT_EQ(buffer.GetVertexCount(), 5);
    EXPECT_EQ(buffer.GetContentType(), CVertexBuffer::CONTENT_TYPE_POSITIONS);
    EXPECT_TRUE(buffer.IsEnabled());
    EXPECT_FALSE(buffer.IsNormalized());
    // 15 floats rounded up to 16, all readable and zero.
    const float* floats = buffer.GetFloats();
    // Reads one float past the 15 that belong to vertices, which is valid because of the rounding.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(floats[i], 0.0f);

    CVertexBuffer bytes(CVertexBuffer::DATA_TYPE_UNSIGNED_BYTE, 2, true, 3, CVertexBuffer::CONTENT_TYPE_DATA);
    EXPECT_EQ(bytes.GetElementSize(), 1);
    EXPECT_TRUE(bytes.IsNormalized());
    // A byte buffer is reachable through GetBytes, and GetFloats returns null for it, so callers
    // must pick the accessor that matches the data type.
    EXPECT_NE(bytes.GetBytes(), nullptr);
    EXPECT_EQ(bytes.GetFloats(), nullptr);
}

TEST(VertexBuffer, SetDataFillsComponentsOfEveryVertex)
{
    CVertexBuffer buffer(CVertexBuffer::DATA_TYPE_FLOAT, 3, false, 2, CVertexBuffer::CONTENT_TYPE_DATA);
    // The buffer has three components per vertex, so the fourth value, 4, is dropped and must not
    // spill into the next vertex.
    CVertexBufferUtil::SetData(&buffer, Math::CVector4f(1, 2, 3, 4));
    const float expected[] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buffer.GetFloats()[i], expected[i]);
    // The single-value form writes the same number to each component.
    CVertexBufferUtil::SetData(&buffer, 0.5f);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(buffer.GetFloats()[i], 0.5f);
    // A null buffer is accepted and the call just returns.
    CVertexBufferUtil::SetData(nullptr, 1.0f);
}

TEST(MeshData, StandardBuffersAndTriangleCount)
{
    // The flags ask for UVs and colours but no normals, and the last argument gives positions two
    // components.
    CMeshData data(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, true, false, 2);
    EXPECT_EQ(data.GetVertexCount(), 4);
    EXPECT_EQ(data.GetIndexCount(), 6);
    EXPECT_EQ(data.GetNumTriangles(), 2);
    EXPECT_EQ(data.GetVertexComponentSize(CMeshData::mPositionsBufferName), 2);
    EXPECT_EQ(data.GetVertexComponentSize(CMeshData::mUvsBufferName), 2);
    EXPECT_EQ(data.GetVertexComponentSize(CMeshData::mNormalsBufferName), 0);
    const CVertexBuffer* colours = data.GetVertexBuffer(CMeshData::mColorsBufferName);
    ASSERT_NE(colours, nullptr);
    // Four vertices of four components start as opaque white, unlike a plain vertex buffer, which
    // starts at zero.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(colours->GetFloats()[i], 1.0f);
    // Construction does not measure the positions; the box is a point at the origin until it is
    // updated.
    EXPECT_EQ(data.GetBoundingBox(), CAABB3D(CVector3f(), CVector3f()));
}

TEST(MeshData, AddingAnExistingBufferNameIsRefused)
{
    CMeshData data(3, 0, CMeshData::RENDER_MODE_TRIANGLES);
    // With an index count of 0 there is no index array, so callers must test for null before
    // reading it.
    EXPECT_EQ(data.GetIndices(), nullptr);
    CVertexBuffer* first = data.AddVertexBuffer(CMeshData::mUvsBufferName, 2, CVertexBuffer::DATA_TYPE_FLOAT,
                                                CVertexBuffer::CONTENT_TYPE_DATA, false);
    ASSERT_NE(first, nullptr);
    // The name alone decides. Asking for four components instead of two is still refused, and the
    // first buffer remains.
    EXPECT_EQ(data.AddVertexBuffer(CMeshData::mUvsBufferName, 4, CVertexBuffer::DATA_TYPE_FLOAT,
                                   CVertexBuffer::CONTENT_TYPE_DATA, false),
              nullptr);
    EXPECT_EQ(data.GetVertexBuffer(CMeshData::mUvsBufferName), first);
}

TEST(MeshData, TrianglesPerMode)
{
    struct SCase
    {
        CMeshData::ERenderMode mode;
        int vertices;
        int indices;
        int triangles;
    };
    // Strips and fans give the vertex count minus 2, so 6 gives 4 and 5 gives 3. Separate
    // triangles divide by 3 and drop the rest, so 7 gives 2. Lines have no triangles.
    const SCase cases[] = {
        {CMeshData::RENDER_MODE_TRIANGLE_STRIP, 6, 0, 4},
        {CMeshData::RENDER_MODE_TRIANGLE_FAN, 5, 0, 3},
        {CMeshData::RENDER_MODE_TRIANGLES, 7, 0, 2},
        {CMeshData::RENDER_MODE_TRIANGLES, 3, 9, 3}, // indices count when present
        {CMeshData::RENDER_MODE_LINES, 6, 0, 0},
    };
    for (const SCase& c : cases)
    {
        CMeshData data(c.vertices, c.indices, c.mode);
        EXPECT_EQ(data.GetNumTriangles(), c.triangles) << "mode " << c.mode;
    }
}

TEST(MeshData, CountsStayWithinCapacity)
{
    CMeshData data(4, 6, CMeshData::RENDER_MODE_TRIANGLES);
    // Values out of range are clamped and not rejected: 9 becomes the capacity 4, and -1 becomes
    // 0.
    data.SetVertexCount(9);
    data.SetIndexCount(-1);
    EXPECT_EQ(data.GetVertexCount(), 4);
    EXPECT_EQ(data.GetIndexCount(), 0);
}

TEST(MeshUtil, BoundingBoxOfBuffers)
{
    CVertexBuffer flat(CVertexBuffer::DATA_TYPE_FLOAT, 2, false, 2, CVertexBuffer::CONTENT_TYPE_POSITIONS);
    const float xy[] = {1, -2, -3, 4};
    for (int i = 0; i < 4; ++i)
        flat.GetFloats()[i] = xy[i];
    // The points are (1, -2) and (-3, 4). Each axis is taken on its own, and the missing z counts
    // as 0.
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(&flat, 2), CAABB3D(CVector3f(-3, -2, 0), CVector3f(1, 4, 0)));
    // No vertices: the point box at the origin, not the empty box.
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(&flat, 0), CAABB3D(CVector3f(), CVector3f()));
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(nullptr, 3), CAABB3D(CVector3f(), CVector3f()));
    CVertexBuffer colours(CVertexBuffer::DATA_TYPE_FLOAT, 4, false, 2, CVertexBuffer::CONTENT_TYPE_DATA);
    // A four-component data buffer yields the default-constructed box, unlike the null buffer
    // above, which yields the point box.
    EXPECT_EQ(MeshUtil::CalculateBoundingBox(&colours, 2), CAABB3D());
}

TEST(MeshUtil, BoundingBoxFallsBackToBindPositions)
{
    // No ordinary positions are added, so the box must come from the bind positions (1, 2, 3) and
    // (-1, 5, 0).
    CMeshData data(2, 0, CMeshData::RENDER_MODE_TRIANGLES);
    data.AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                         CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    const float xyz[] = {1, 2, 3, -1, 5, 0};
    SetPositions(data, CMeshData::mBindPositionsBufferName, xyz, 6);
    EXPECT_EQ(data.UpdateBoundingBox(), CAABB3D(CVector3f(-1, 2, 0), CVector3f(1, 5, 3)));
}

TEST(MeshUtil, SortsTrianglesByTheirNearestDepth)
{
    struct SCase
    {
        MeshUtil::ETriangleSortMode mode;
        bool swapped;
    };
    // Back to front puts the smaller depth first, so triangle 1 with its minimum of 1 moves ahead
    // of triangle 0 with 3.
    const SCase cases[] = {
        {MeshUtil::TRIANGLE_SORT_BACK_TO_FRONT, true},
        {MeshUtil::TRIANGLE_SORT_FRONT_TO_BACK, false},
        {MeshUtil::TRIANGLE_SORT_NONE, false},
    };
    for (const SCase& c : cases)
    {
        // Triangle 0 reaches down to z 3, triangle 1 to z 1.
        CMeshData data(6, 6, false, CMeshData::RENDER_MODE_TRIANGLES, false, false, 3);
        // Both triangles have an average z of 4, and triangle 1 has the larger maximum, 9 against
        // 5. Sorting by average or by maximum would therefore not give the expected order.
        const float xyz[] = {0, 0, 3, 1, 0, 4, 0, 1, 5, 0, 0, 1, 1, 0, 2, 0, 1, 9};
        SetPositions(data, CMeshData::mPositionsBufferName, xyz, 18);
        for (int i = 0; i < 6; ++i)
            data.GetIndices()[i] = static_cast<unsigned short>(i);
        MeshUtil::SortTriangles(data, c.mode);
        // Whole triangles move and keep their inner order, so a swap turns 0 to 5 into 3, 4, 5, 0,
        // 1, 2.
        EXPECT_EQ(data.GetIndices()[0], c.swapped ? 3 : 0) << "mode " << c.mode;
        EXPECT_EQ(data.GetIndices()[5], c.swapped ? 2 : 5) << "mode " << c.mode;
    }
}

TEST(MeshUtil, TwoComponentPositionsAreNotSorted)
{
    CMeshData data(6, 6, false, CMeshData::RENDER_MODE_TRIANGLES, false, false, 2);
    // Descending indices make any reordering visible, including one that would put them in
    // ascending order.
    for (int i = 0; i < 6; ++i)
        data.GetIndices()[i] = static_cast<unsigned short>(5 - i);
    // One slot per triangle. Without a z component the function reports false, and sorting then
    // leaves the indices alone.
    float values[2];
    EXPECT_FALSE(MeshUtil::GetMinZValues(data, values));
    MeshUtil::SortTriangles(data, MeshUtil::TRIANGLE_SORT_BACK_TO_FRONT);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(data.GetIndices()[i], 5 - i);
}

namespace
{
// Two vertices, both bound to two bones, at the origin and at (1, 0, 0) with normal +y.
struct STwoBoneMesh
{
    // The influence count picks the skinning path: 2 creates weights to blend with, 1 gives a
    // rigid binding without weights, and 3 gives no skinning.
    explicit STwoBoneMesh(int influences) : data(2, 0, CMeshData::RENDER_MODE_TRIANGLES)
    {
        data.AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                             CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
        data.AddVertexBuffer(CMeshData::mBindNormalsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                             CVertexBuffer::CONTENT_TYPE_NORMALS, false);
        // These locals hide the members of the same names. They fill the bind buffers, while the
        // member arrays stay free for the output of UpdateSkin.
        const float positions[] = {0, 0, 0, 1, 0, 0};
        const float normals[] = {0, 1, 0, 0, 1, 0};
        SetPositions(data, CMeshData::mBindPositionsBufferName, positions, 6);
        SetPositions(data, CMeshData::mBindNormalsBufferName, normals, 6);
        data.CreateSkeleton(2, influences);
        bones[0] = TranslationMatrix(4, 0, 0);
        bones[1] = TranslationMatrix(0, 8, 0);
    }

    CMeshData data;
    // Tests may replace these matrices before skinning. There is one per bone, and the two arrays
    // below have one entry per vertex.
    CMatrix4f bones[2];
    CVector3f positions[2];
    CVector3f normals[2];
};
} // namespace

TEST(MeshData, TwoInfluencesBlendTheBoneMatrices)
{
    STwoBoneMesh mesh(2);
    CSkeletonData* skeleton = mesh.data.GetSkeletonData();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->GetBoneWeights(), nullptr);
    float* weights = skeleton->GetBoneWeights()->GetFloats();
    unsigned char* indices = skeleton->GetBoneIndices()->GetBytes();
    // Two entries per vertex, paired with the bone numbers below. Vertex 0 takes 0.25 of bone 0
    // and 0.75 of bone 1, and vertex 1 follows bone 1 alone.
    const float w[] = {0.25f, 0.75f, 1.0f, 0.0f};
    const unsigned char b[] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i)
    {
        weights[i] = w[i];
        indices[i] = b[i];
    }
    mesh.data.UpdateSkin(mesh.positions, mesh.normals, mesh.bones);
    // 0.25 of bone 0's translation plus 0.75 of bone 1's.
    ExpectVectorNear(mesh.positions[0], CVector3f(1, 6, 0));
    // Bone 1 moves (1, 0, 0) by 8 in y. The second influence has weight 0 and adds nothing.
    ExpectVectorNear(mesh.positions[1], CVector3f(1, 8, 0));
    ExpectVectorNear(mesh.normals[0], CVector3f(0, 1, 0));
}

TEST(MeshData, RigidSkinningUsesOneBonePerVertex)
{
    STwoBoneMesh mesh(1);
    CSkeletonData* skeleton = mesh.data.GetSkeletonData();
    EXPECT_EQ(skeleton->GetBoneWeights(), nullptr);
    EXPECT_EQ(mesh.data.GetVertexBuffer(CMeshData::mBoneWeightsBufferName), nullptr);
    // Vertex 1 moves to bone 1, while vertex 0 keeps index 0 from zeroed storage.
    skeleton->GetBoneIndices()->GetBytes()[1] = 1;
    mesh.bones[1] = ScaleMatrix(2, 2, 2);
    mesh.data.UpdateSkin(mesh.positions, mesh.normals, mesh.bones);
    // Vertex 0 is carried from the origin by bone 0's translation, and vertex 1 is doubled by bone
    // 1's scale.
    ExpectVectorNear(mesh.positions[0], CVector3f(4, 0, 0));
    ExpectVectorNear(mesh.positions[1], CVector3f(2, 0, 0));
    // Not renormalised.
    ExpectVectorNear(mesh.normals[1], CVector3f(0, 2, 0));
}

TEST(MeshData, SkinningWritesOnlyRequestedOutputs)
{
    STwoBoneMesh mesh(1);
    const CVector3f marker(7, 7, 7);
    mesh.normals[0] = mesh.normals[1] = marker;
    // Null for the normals means they are not wanted, so the marker must survive although bind
    // normals exist.
    mesh.data.UpdateSkin(mesh.positions, nullptr, mesh.bones);
    EXPECT_EQ(mesh.normals[0], marker);
    // Both vertices still use bone 0, so x goes from 1 to 5.
    ExpectVectorNear(mesh.positions[1], CVector3f(5, 0, 0));
}

TEST(MeshData, ThreeWeightsPerVertexSkinNothing)
{
    STwoBoneMesh mesh(3);
    const CVector3f marker(7, 7, 7);
    mesh.positions[0] = mesh.positions[1] = marker;
    // With three influences the call returns without touching the output, so callers keep whatever
    // the array held before.
    mesh.data.UpdateSkin(mesh.positions, nullptr, mesh.bones);
    EXPECT_EQ(mesh.positions[0], marker);
    EXPECT_EQ(mesh.positions[1], marker);
}

TEST(MeshData, SkeletonCreatedTwiceGetsNoBoneBuffers)
{
    STwoBoneMesh mesh(2);
    // The fixture has already created a skeleton and its bone buffers. The second call changes the
    // bone count to 3, but the skeleton now has no bone indices.
    mesh.data.CreateSkeleton(3, 2);
    EXPECT_EQ(mesh.data.GetSkeletonData()->GetBoneCount(), 3);
    EXPECT_EQ(mesh.data.GetSkeletonData()->GetBoneIndices(), nullptr);
    // With no bone indices there is nothing to skin with.
    const CVector3f marker(7, 7, 7);
    mesh.positions[0] = marker;
    mesh.data.UpdateSkin(mesh.positions, nullptr, mesh.bones);
    EXPECT_EQ(mesh.positions[0], marker);
}
