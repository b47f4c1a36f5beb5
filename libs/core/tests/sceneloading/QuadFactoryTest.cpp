/*
 * Checks the vertex and index layout of the quads that CQuadFactory makes. One test looks at
 * complete mesh data with and without texture coordinates, normals and colours; the other at the
 * raw writers, which fill arrays owned by the caller. Both rely on the same corner order, so
 * positions, coordinates and indices have to change together.
 */
#include "core/math/CMatrix3f.h"
#include "core/math/CVector2f.h"
#include "core/sceneloading/CQuadFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Copies out components times vertices floats. A buffer the data does not have gives an empty
// vector, so a comparison fails instead of reading through null.
std::vector<float> Floats(const CMeshData& data, const CStringId& name)
{
    const CVertexBuffer* buffer = data.GetVertexBuffer(name);
    if (buffer == nullptr)
        return {};
    const float* values = buffer->GetFloats();
    return std::vector<float>(values, values + buffer->GetComponents() * data.GetVertexCount());
}

std::vector<unsigned short> Indices(const CMeshData& data)
{
    return std::vector<unsigned short>(data.GetIndices(), data.GetIndices() + data.GetIndexCount());
}
} // namespace

TEST(QuadFactory, QuadsLayTheirCornersAndIndicesInTheSharedOrder)
{
    // Corners go (x0, y0), (x0, y1), (x1, y0), (x1, y1), here with z = 5 as a third float. The
    // triangles 0, 1, 2 and 2, 1, 3 share the edge between corners 1 and 2.
    std::unique_ptr<CMeshData> quad(CQuadFactory::CreateQuad(0, 0, 10, 20, 5, false, false, true));
    EXPECT_EQ(Floats(*quad, CMeshData::mPositionsBufferName),
              (std::vector<float>{0, 0, 5, 0, 20, 5, 10, 0, 5, 10, 20, 5}));
    EXPECT_EQ(Indices(*quad), (std::vector<unsigned short>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(quad->GetVertexBuffer(CMeshData::mUvsBufferName), nullptr);
    EXPECT_EQ(quad->GetBoundingBox(), CAABB3D(Math::CVector3f(0, 0, 5), Math::CVector3f(10, 20, 5)));

    std::unique_ptr<CMeshData> flat(
        CQuadFactory::CreateQuadUV(1, 2, 3, 4, 0, 0.1f, 0.2f, 0.3f, 0.4f, false, false, true, true));
    // This quad stores two floats per position and no z.
    EXPECT_EQ(Floats(*flat, CMeshData::mPositionsBufferName), (std::vector<float>{1, 2, 1, 4, 3, 2, 3, 4}));
    EXPECT_EQ(Floats(*flat, CMeshData::mUvsBufferName),
              (std::vector<float>{0.1f, 0.2f, 0.1f, 0.4f, 0.3f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(Floats(*flat, CMeshData::mNormalsBufferName), (std::vector<float>{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}));
    // Colours start opaque white.
    EXPECT_EQ(Floats(*flat, CMeshData::mColorsBufferName), std::vector<float>(16, 1.0f));

    // A picture stored turned: its stored top edge runs down the quad's left side.
    std::unique_ptr<CMeshData> turned(
        CQuadFactory::CreateQuadUV(0, 0, 1, 1, 0, 0.1f, 0.2f, 0.3f, 0.4f, true, false, false, false));
    // Corner 0 takes (s1, t0) and corner 1 (s0, t0), where an upright quad has (s0, t0) and (s0,
    // t1).
    EXPECT_EQ(Floats(*turned, CMeshData::mUvsBufferName),
              (std::vector<float>{0.3f, 0.2f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.4f}));
}

TEST(QuadFactory, RawWritersFillConsecutiveQuads)
{
    // Two quads in one buffer, as text and particles write them.
    float positions[16];
    unsigned short indices[12];
    CQuadFactory::SetVerts2D(positions, 0, 0, 1, 1);
    Math::CMatrix3f turn;
    turn.Identity();
    turn.Rotate(3.1415927f / 2.0f);
    turn.SetTranslation(Math::CVector2f(10, 0));
    // The second quad starts 8 floats on, after four corners of two floats. Its corner (2, 0) is
    // the third one, at 8 + 2 * 2 = 12; the quarter turn takes it to (0, 2) and the move to (10,
    // 2).
    CQuadFactory::SetVerts2D(positions + 8, 0, 0, 2, 1, turn);
    CQuadFactory::SetIndices(indices, 0);
    // The 4 is the number of the quad's first vertex and is added to each index: 0, 1, 2, 2, 1, 3
    // becomes 4, 5, 6, 6, 5, 7.
    CQuadFactory::SetIndices(indices + 6, 4);
    EXPECT_EQ((std::vector<unsigned short>(indices, indices + 12)),
              (std::vector<unsigned short>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // Corner (2, 0) of the second quad, turned a quarter and moved by 10 in x.
    EXPECT_NEAR(positions[12], 10.0f, 1e-5f);
    EXPECT_NEAR(positions[13], 2.0f, 1e-5f);

    Math::CVector2f uvs[4];
    CQuadFactory::SetTextureCoords(uvs, 0, 0.5f, 1, 1);
    EXPECT_EQ(uvs[1], Math::CVector2f(0, 1));
    EXPECT_EQ(uvs[2], Math::CVector2f(1, 0.5f));
}
