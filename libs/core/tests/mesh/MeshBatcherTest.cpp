/*
 * Exercises mesh merging, per-mesh buffers, skinning through a mesh, and the debug line and box
 * builders on very small geometry. Most batch tests build a quad, append it to an initially empty
 * target with MergeMeshes, and then read the target's buffers and counts. A target's capacity is
 * fixed when its data is constructed, and the vertex and index counts say how much of it is
 * filled. Reads through a mesh find its own buffer before the one of the same name in its data,
 * which the colour and skinning tests depend on.
 */
#include "core/mesh/CDebugMeshFactory.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshBatcher.h"
#include "core/mesh/CSkeleton.h"
#include "core/mesh/CSkeletonData.h"
#include "core/mesh/CSkin.h"
#include "coretest/GeometryTestUtil.h"

#include <gtest/gtest.h>

using Math::CMatrix4f;
using Math::CVector3f;

namespace
{
// A unit quad in the xy plane with normals +z, UVs and white colours.
SP<CMeshData> MakeQuad(int positionComponents = 3)
{
    // The first flag asks for UVs, and the two after the render mode ask for colours and normals.
    // Colours start out white, so they need no filling here.
    SP<CMeshData> data(new CMeshData(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, true, true, positionComponents));
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    float* normals = data->GetVertexBuffer(CMeshData::mNormalsBufferName)->GetFloats();
    float* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    for (int v = 0; v < 4; ++v)
    {
        // The stride follows the component count. With three components z is never written and
        // stays at the 0 of fresh storage; with two there is no z at all.
        positions[positionComponents * v] = corners[v][0];
        positions[positionComponents * v + 1] = corners[v][1];
        normals[3 * v + 2] = 1.0f;
        uvs[2 * v] = corners[v][0];
        uvs[2 * v + 1] = corners[v][1];
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    const unsigned short indices[] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        data->GetIndices()[i] = indices[i];
    return data;
}

// An empty target that holds up to the given vertices and indices.
SP<CMeshData> MakeBatch(int vertices, int indices)
{
    // The constructor arguments set the capacity. Resetting both counts to 0 afterwards keeps that
    // room, so the first merge writes at the start and later ones append.
    SP<CMeshData> data(new CMeshData(vertices, indices, CMeshData::RENDER_MODE_TRIANGLES));
    data->SetVertexCount(0);
    data->SetIndexCount(0);
    return data;
}

// Reads with a stride of three floats, so it suits positions and normals but not UVs, colours or
// flat positions. The buffer must exist, since the pointer is not checked.
CVector3f GetVertex(const CMesh& mesh, const CStringId& name, int v)
{
    const float* f = mesh.GetVertexBuffer(name)->GetFloats();
    return CVector3f(f[3 * v], f[3 * v + 1], f[3 * v + 2]);
}
} // namespace

TEST(Mesh, OwnBufferHidesTheDataBuffer)
{
    CMesh mesh(MakeQuad(), false, false);
    // Fetched before the mesh gets its own buffer, because afterwards the same lookup returns the
    // new one.
    const CVertexBuffer* shared = mesh.GetVertexBuffer(CMeshData::mColorsBufferName);
    CVertexBuffer* own = mesh.AddVertexBuffer(CMeshData::mColorsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                              CVertexBuffer::CONTENT_TYPE_DATA, 4, false);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(mesh.GetVertexBuffer(CMeshData::mColorsBufferName), own);
    // A second own buffer of the same name is refused with null, and the first stays in place.
    EXPECT_EQ(mesh.AddVertexBuffer(CMeshData::mColorsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                   CVertexBuffer::CONTENT_TYPE_DATA, 4, false),
              nullptr);
    EXPECT_EQ(mesh.GetVertexBuffer(CStringId("Missing")), nullptr);
}

TEST(Mesh, OverrideBoundingBoxIsCopiedAndRemovable)
{
    CMesh mesh(MakeQuad(), false, false);
    // The box of the data is a point at the origin until it is computed, so this must come before
    // the final comparison.
    mesh.GetData()->UpdateBoundingBox();
    EXPECT_EQ(mesh.GetBoundingBox(), &mesh.GetData()->GetBoundingBox());
    CAABB3D box(CVector3f(-5, -5, -5), CVector3f(5, 5, 5));
    mesh.SetOverrideBoundingBox(&box);
    // Changing the caller's box after the call shows that the mesh kept a copy: maxX stays 5 and
    // does not become 100.
    box.maxX = 100;
    EXPECT_EQ(mesh.GetBoundingBox()->maxX, 5);
    // Null removes the override, and the box computed from the quad, (0, 0, 0) to (1, 1, 0), is
    // visible again.
    mesh.SetOverrideBoundingBox(nullptr);
    EXPECT_EQ(*mesh.GetBoundingBox(), CAABB3D(CVector3f(0, 0, 0), CVector3f(1, 1, 0)));
}

TEST(MeshBatcher, SecondQuadIndicesFollowTheFirst)
{
    CMesh quad(MakeQuad(), false, false);
    // Room for exactly two quads, so the second merge also covers the case where the target ends
    // up completely full.
    CMesh batch(MakeBatch(8, 12), false, false);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
    const CMeshData& data = *batch.GetData();
    EXPECT_EQ(data.GetVertexCount(), 8);
    EXPECT_EQ(data.GetIndexCount(), 12);
    // Indices of the second quad are raised by the 4 vertices already in the batch, so 0, 2, 3
    // becomes 4, 6, 7.
    const unsigned short expected[] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(data.GetIndices()[i], expected[i]) << "index " << i;
    // The merge created the buffers it needed.
    EXPECT_EQ(data.GetVertexComponentSize(CMeshData::mUvsBufferName), 2);
}

TEST(MeshBatcher, MergeThatDoesNotFitChangesNothing)
{
    struct SCase
    {
        int vertices;
        int indices;
    };
    // Two quads need 8 vertices and 12 indices. Each case is one short in just one of them, so
    // both limits are tested separately.
    const SCase cases[] = {{7, 12}, {8, 11}};
    for (const SCase& c : cases)
    {
        CMesh quad(MakeQuad(), false, false);
        CMesh batch(MakeBatch(c.vertices, c.indices), false, false);
        ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
        // The second merge must be rejected as a whole. If just one of the counts had moved on,
        // the batch would hold vertices without indices or the reverse.
        EXPECT_FALSE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
        EXPECT_EQ(batch.GetData()->GetVertexCount(), 4);
        EXPECT_EQ(batch.GetData()->GetIndexCount(), 6);
    }
}

TEST(MeshBatcher, TransformMovesPositionsButNotNormalsUvsOrColours)
{
    CMesh quad(MakeQuad(), false, false);
    CMesh batch(MakeBatch(4, 6), false, false);
    const CMatrix4f transform = TranslationMatrix(10, 0, 0);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, &transform));
    // Vertex 2 is the corner (1, 1, 0), which the translation by 10 moves to (11, 1, 0). The
    // normal is a direction and ignores the translation.
    ExpectVectorNear(GetVertex(batch, CMeshData::mPositionsBufferName, 2), CVector3f(11, 1, 0));
    ExpectVectorNear(GetVertex(batch, CMeshData::mNormalsBufferName, 2), CVector3f(0, 0, 1));
    // Float 4 is the u of vertex 2, at two floats per vertex. Float 15 below is the alpha of
    // vertex 3, at four per vertex.
    EXPECT_EQ(batch.GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats()[4], 1.0f);
    EXPECT_EQ(batch.GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats()[15], 1.0f);
}

TEST(MeshBatcher, NormalsAreRotatedAndStayUnitLength)
{
    CMesh quad(MakeQuad(), false, false);
    CMesh batch(MakeBatch(4, 6), false, false);
    // Scale by 3 and turn a quarter about x: +z becomes -y, still of length 1.
    CMatrix4f transform = ScaleMatrix(3, 3, 3);
    // The turn sends +y to +z and +z to -y. Corner (1, 1, 0) therefore becomes (1, 0, 1), and with
    // the scale (3, 0, 3). The normal would have length 3 if it were not normalized after the
    // transform.
    transform *= CMatrix4f(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, &transform));
    ExpectVectorNear(GetVertex(batch, CMeshData::mNormalsBufferName, 0), CVector3f(0, -1, 0));
    ExpectVectorNear(GetVertex(batch, CMeshData::mPositionsBufferName, 2), CVector3f(3, 0, 3));
}

TEST(MeshBatcher, FlatPositionsGetZeroDepthBeforeTheTransform)
{
    SP<CMeshData> flat = MakeQuad(2);
    CMesh quad(flat, false, false);
    CMesh batch(MakeBatch(4, 6), false, false);
    // The target has three-component positions before the merge, so the two floats of each source
    // vertex must be widened.
    batch.GetData()->AddVertexBuffer(CMeshData::mPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                                     CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    const CMatrix4f transform = TranslationMatrix(0, 0, 5);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, &transform));
    // Vertex 1 is (1, 0) in the source. It gets z 0 first and the translation then lifts it to 5.
    ExpectVectorNear(GetVertex(batch, CMeshData::mPositionsBufferName, 1), CVector3f(1, 0, 5));
}

TEST(MeshBatcher, OwnColoursAreCopiedInsteadOfTheData)
{
    CMesh quad(MakeQuad(), false, false);
    CVertexBuffer* colours = quad.AddVertexBuffer(CMeshData::mColorsBufferName, CVertexBuffer::DATA_TYPE_FLOAT,
                                                  CVertexBuffer::CONTENT_TYPE_DATA, 4, false);
    // The other floats of the mesh's own buffer stay 0, while the colours in the shared data are
    // 1. A merged green of 0 thus proves which buffer was copied.
    colours->GetFloats()[0] = 0.25f;
    CMesh batch(MakeBatch(4, 6), false, false);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
    const float* merged = batch.GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    EXPECT_EQ(merged[0], 0.25f);
    EXPECT_EQ(merged[1], 0.0f);
}

TEST(MeshBatcher, BoneDataAndRestPoseStayOutOfTheBatch)
{
    SP<CMeshData> data(new CMeshData(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, false, false, 3));
    data->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                          CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    data->AddVertexBuffer(CMeshData::mBindNormalsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                          CVertexBuffer::CONTENT_TYPE_NORMALS, false);
    // One bone with two influences per vertex. With a single influence no weight buffer would be
    // created, and its absence from the batch would prove nothing.
    data->CreateSkeleton(1, 2);
    CMesh skinned(data, true, false);
    CMesh batch(MakeBatch(4, 6), false, false);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&skinned, &batch, nullptr));
    const CMeshData& merged = *batch.GetData();
    EXPECT_NE(merged.GetVertexBuffer(CMeshData::mPositionsBufferName), nullptr);
    const CStringId excluded[] = {CMeshData::mBoneIndicesBufferName, CMeshData::mBoneWeightsBufferName,
                                  CMeshData::mBindPositionsBufferName, CMeshData::mBindNormalsBufferName};
    // The name is printed as its hexadecimal id when a check fails, to tell which buffer slipped
    // into the batch.
    for (const CStringId& name : excluded)
        EXPECT_EQ(merged.GetVertexBuffer(name), nullptr) << std::hex << name.GetId();
}

TEST(MeshBatcher, DisabledTargetBufferIsEnabledAgain)
{
    CMesh quad(MakeQuad(), false, false);
    CMesh batch(MakeBatch(8, 12), false, false);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
    // The pointer is kept across the second merge, so the last check also shows that the existing
    // buffer is switched on again and not a new one.
    CVertexBuffer* uvs = batch.GetVertexBuffer(CMeshData::mUvsBufferName);
    uvs->SetEnabled(false);
    ASSERT_TRUE(CMeshBatcher::MergeMeshes(&quad, &batch, nullptr));
    EXPECT_TRUE(uvs->IsEnabled());
}

TEST(Mesh, SkinnedMeshMovesWithItsPose)
{
    // The data holds one vertex and no ordinary position buffer. The positions read later through
    // the mesh are the result of skinning.
    SP<CMeshData> data(new CMeshData(1, 0, CMeshData::RENDER_MODE_TRIANGLES));
    data->AddVertexBuffer(CMeshData::mBindPositionsBufferName, 3, CVertexBuffer::DATA_TYPE_FLOAT,
                          CVertexBuffer::CONTENT_TYPE_POSITIONS, false);
    data->GetVertexBuffer(CMeshData::mBindPositionsBufferName)->GetFloats()[0] = 1.0f;
    // With one influence the vertex follows a single bone, and its index is the 0 of fresh
    // storage.
    data->CreateSkeleton(1, 1);
    data->GetSkeletonData()->SetBone(0, IdentityMatrix(), IdentityMatrix(), -1, CStringId());
    CMesh mesh(data, true, false);
    ASSERT_NE(mesh.GetSkeleton(), nullptr);
    ASSERT_NE(mesh.GetSkin(), nullptr);
    // There are no bind normals in the data, so the skin has no normal output either.
    EXPECT_EQ(mesh.GetSkin()->normals, nullptr);

    // The first update writes the rest position (1, 0, 0) and clears the positions' dirty flag.
    mesh.UpdateSkin(false);
    ExpectVectorNear(GetVertex(mesh, CMeshData::mPositionsBufferName, 0), CVector3f(1, 0, 0));
    EXPECT_FALSE(mesh.GetSkin()->positionsDirty);

    const CMatrix4f pose = TranslationMatrix(0, 2, 0);
    mesh.SetPose(&pose);
    // The order matters: the pose is set, the bone matrices are derived from it, which marks the
    // skin dirty, and UpdateSkin then recomputes the vertices.
    mesh.UpdateBoneMatrices();
    EXPECT_TRUE(mesh.GetSkin()->positionsDirty);
    mesh.UpdateSkin(false);
    ExpectVectorNear(GetVertex(mesh, CMeshData::mPositionsBufferName, 0), CVector3f(1, 2, 0));
    // Normals were not asked for and stay stale.
    EXPECT_TRUE(mesh.GetSkin()->normalsDirty);
}

TEST(DebugMeshFactory, LineNeedsTwoFreeVertices)
{
    struct SCase
    {
        int capacity;
        int used;
        int countAfter;
    };
    // With 3 vertices and 2 used just one is free, so the line is dropped whole and the count
    // stays 2. With 4 both ends fit and the count becomes 4.
    const SCase cases[] = {{3, 2, 2}, {4, 2, 4}};
    for (const SCase& c : cases)
    {
        CMesh lines(SP<CMeshData>(new CMeshData(c.capacity, 0, false, CMeshData::RENDER_MODE_LINES, true, false, 3)),
                    false, false);
        lines.GetData()->SetVertexCount(c.used);
        CDebugMeshFactory::AddLine(&lines, CVector3f(1, 2, 3), CVector3f(4, 5, 6), CColorf::Blue, CColorf::Magenta);
        EXPECT_EQ(lines.GetData()->GetVertexCount(), c.countAfter);
        // Nothing was added in this case, so the reads below would go past the capacity.
        if (c.countAfter == c.used)
            continue;
        ExpectVectorNear(GetVertex(lines, CMeshData::mPositionsBufferName, c.used + 1), CVector3f(4, 5, 6));
        const float* colours = lines.GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
        // Colours take four floats per vertex. With 2 vertices used, float 10 is the blue of the
        // line's start, and floats 12 and 13 are the red and green of its end.
        EXPECT_EQ(colours[4 * c.used + 2], 1.0f); // blue
        EXPECT_EQ(colours[4 * c.used + 4], 1.0f); // magenta's red
        EXPECT_EQ(colours[4 * c.used + 5], 0.0f);
    }
}

TEST(DebugMeshFactory, BoxDrawsTwelveTransformedEdges)
{
    // Twelve edges of two vertices each need 24, so a capacity of 30 leaves spare room and the
    // count shows exactly what was written.
    CMesh lines(SP<CMeshData>(new CMeshData(30, 0, false, CMeshData::RENDER_MODE_LINES, true, false, 3)), false, false);
    lines.GetData()->SetVertexCount(0);
    CDebugMeshFactory::AddBox(&lines, CAABB3D(CVector3f(0, 0, 0), CVector3f(1, 2, 3)), TranslationMatrix(10, 0, 0),
                              CColorf::White);
    EXPECT_EQ(lines.GetData()->GetVertexCount(), 24);
    // Edge 0-1 first, the last edge 3-7.
    ExpectVectorNear(GetVertex(lines, CMeshData::mPositionsBufferName, 0), CVector3f(10, 0, 0));
    ExpectVectorNear(GetVertex(lines, CMeshData::mPositionsBufferName, 1), CVector3f(11, 0, 0));
    // Vertex 23 ends the last edge at corner 7, which is (0, 2, 3) in the box and (10, 2, 3) after
    // the translation.
    ExpectVectorNear(GetVertex(lines, CMeshData::mPositionsBufferName, 23), CVector3f(10, 2, 3));
}
