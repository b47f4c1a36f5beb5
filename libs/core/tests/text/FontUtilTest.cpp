/*
 * Checks the arithmetic helpers behind text layout, then the two operations that change a finished
 * mesh: vertical alignment and the shadow. The mesh cases build a single quad by hand and read its
 * raw buffers, with two floats per position and four per colour.
 */
#include "core/math/CAABB.h"
#include "core/mesh/CMeshData.h"
#include "core/sceneloading/CQuadFactory.h"
#include "core/text/CFontUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

TEST(FontUtil, NextPowerOfTwoIsStrictlyAbove)
{
    // A value that is already a power of two moves on to the next, so 16 gives 32.
    const unsigned int cases[][2] = {{0, 1}, {1, 2}, {16, 32}, {17, 32}, {64, 128}, {100, 128}, {1023, 1024}};
    for (const auto& c : cases)
        EXPECT_EQ(CFontUtil::NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(FontUtil, ToIntTruncatesLikeACastAndSaturates)
{
    // Casting an out-of-range float to int is undefined in C++, so the limits, infinities and NaN
    // need results of their own. 2147483648 is one above INT_MAX and saturates.
    const struct
    {
        float value;
        int expected;
    } cases[] = {{2.9f, 2},
                 {-2.9f, -2},
                 {0.0f, 0},
                 {1e11f, INT_MAX},
                 {-1e11f, INT_MIN},
                 {2147483648.0f, INT_MAX},
                 {-2147483648.0f, INT_MIN},
                 {NAN, 0},
                 {INFINITY, INT_MAX},
                 {-INFINITY, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(CFontUtil::ToInt(c.value), c.expected) << c.value;
}

TEST(FontUtil, AlignVerticallyMovesEveryVertex)
{
    // The box spans y from 10 to 30. CENTER halves the text height, 30 / 2 = 15, whereas
    // VISUAL_CENTER uses the middle of the box, (10 + 30) / 2 = 20.
    const CAABB box(0, 10, 40, 30);
    EXPECT_EQ(CFontUtil::AlignVertically(TEXT_VERTICAL_ALIGNMENT_TOP, box, 30), 0.0f);
    EXPECT_EQ(CFontUtil::AlignVertically(TEXT_VERTICAL_ALIGNMENT_CENTER, box, 30), -15.0f);
    EXPECT_EQ(CFontUtil::AlignVertically(TEXT_VERTICAL_ALIGNMENT_BOTTOM, box, 30), -30.0f);
    EXPECT_EQ(CFontUtil::AlignVertically(TEXT_VERTICAL_ALIGNMENT_VISUAL_CENTER, box, 30), -20.0f);

    CMeshData mesh(4, 6, true, CMeshData::RENDER_MODE_TRIANGLES, false, false, 2);
    CQuadFactory::SetQuadUV(&mesh, 0, 0, 10, 10, 0, 0, 0, 1, 1, false);
    CFontUtil::AlignVertically(&mesh, TEXT_VERTICAL_ALIGNMENT_CENTER, 30);
    const float* p = mesh.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    // The quad's first two vertices had y 0 and 10, and both move by -15.
    EXPECT_EQ(p[1], -15.0f);
    EXPECT_EQ(p[3], -5.0f);
}

TEST(FontUtil, ShadowCopiesComeFirstAndNeedColours)
{
    CMeshData plain(8, 12, true, CMeshData::RENDER_MODE_TRIANGLES, false, false, 2);
    CQuadFactory::SetQuadUV(&plain, 0, 0, 10, 10, 0, 0, 0, 1, 1, false);
    // The mesh has room for two quads but only one is in use, which leaves space for the shadow's
    // copy.
    plain.SetVertexCount(4);
    plain.SetIndexCount(6);
    CFontUtil::AddShadow(&plain, CColorf::Black, Math::CVector3f(2, 2, 0));
    // This mesh has no colour buffer to hold a shadow colour, so the call leaves it unchanged.
    EXPECT_EQ(plain.GetVertexCount(), 4);

    CMeshData mesh(8, 12, true, CMeshData::RENDER_MODE_TRIANGLES, true, false, 2);
    CQuadFactory::SetQuadUV(&mesh, 0, 0, 10, 10, 0, 0, 0, 1, 1, false);
    mesh.SetVertexCount(4);
    mesh.SetIndexCount(6);
    CFontUtil::AddShadow(&mesh, CColorf(0, 0, 0, 0.5f), Math::CVector3f(2, 3, 0));
    ASSERT_EQ(mesh.GetVertexCount(), 8);
    ASSERT_EQ(mesh.GetIndexCount(), 12);
    const float* p = mesh.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    const float* c = mesh.GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloats();
    // Vertex 0 is the shadow, moved and dark; vertex 4 the text where it was, white.
    EXPECT_EQ(p[0], 2.0f);
    EXPECT_EQ(p[1], 3.0f);
    // Vertex 4 starts at float 8 in the positions and at float 16 in the colours; c[3] is the
    // alpha of vertex 0.
    EXPECT_EQ(p[8], 0.0f);
    EXPECT_EQ(c[3], 0.5f);
    EXPECT_EQ(c[16], 1.0f);
    // The text's indices follow the shadow's six and are raised by 4 to reach its moved vertices.
    EXPECT_EQ(mesh.GetIndices()[6], mesh.GetIndices()[0] + 4);
}
