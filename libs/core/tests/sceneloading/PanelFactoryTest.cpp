/*
 * Checks the geometry of panels, which are sprites cut into three by three cells by a grid of 4 by
 * 4 vertices. One test builds whole meshes with CreatePanel and reduces their sixteen vertices to
 * the distinct grid lines, which are compared with the expected ones. The other calls the raw
 * writers on plain arrays and checks single vertices and the indices of the first and last cell.
 */
#include "core/gl/COglContext.h"
#include "core/mesh/CMesh.h"
#include "core/sceneloading/CPanelFactory.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/texture/CTexture.h"
#include "coretest/GLCallRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
// Holds four grid lines per axis: xs and ys in panel units, ss and ts as fractions of the texture.
struct SGrid
{
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> ss;
    std::vector<float> ts;
};

// The distinct x and y of the positions and s and t of the coordinates, each in order.
SGrid GridOf(const CMesh& mesh)
{
    const float* p = mesh.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats();
    const float* uv = mesh.GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats();
    // Only exactly equal values fall together, so a vertex that missed its column by a rounding
    // step would give a fifth value and fail the size check. Which vertex had which value is lost
    // here.
    std::set<float> xs, ys, ss, ts;
    for (int v = 0; v < 16; ++v)
    {
        xs.insert(p[2 * v]);
        ys.insert(p[2 * v + 1]);
        ss.insert(uv[2 * v]);
        ts.insert(uv[2 * v + 1]);
    }
    return {{xs.begin(), xs.end()}, {ys.begin(), ys.end()}, {ss.begin(), ss.end()}, {ts.begin(), ts.end()}};
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A wrong size ends this helper before the loop reads past the shorter vector; the calling
    // test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << i;
}

class PanelFactory : public ::testing::Test
{
protected:
    // Declared first so that it exists before the context and the texture are made and is
    // destroyed after them.
    GLCallRecorder recorder;
    COglContext context{OPENGL_ES_2_0};
    SP<CTexture> texture{new CTexture(&context, 64, 64)};
};
} // namespace

TEST_F(PanelFactory, BorderCellsKeepTheirInsetsWhileTheMiddleStretches)
{
    struct SCase
    {
        const char* name;
        bool withTexture;
        ETexureFlip flip;
        CAABB insets;
        SGrid expected;
    };
    // Insets are left, top, right, bottom. For the uneven case on a 200 by 100 panel the inner
    // columns are 4 and 200 - 16 = 184, the inner rows 8 and 100 - 32 = 68. Measured against the
    // 64 texels of the texture they give 4 / 64 = 0.0625, 1 - 16 / 64 = 0.75, 8 / 64 = 0.125 and 1
    // - 32 / 64 = 0.5.
    const SCase cases[] = {
        {"even insets",
         true,
         TEXTURE_FLIP_NONE,
         CAABB(8, 8, 8, 8),
         {{0, 8, 192, 200}, {0, 8, 92, 100}, {0, 0.125f, 0.875f, 1}, {0, 0.125f, 0.875f, 1}}},
        {"uneven insets",
         true,
         TEXTURE_FLIP_NONE,
         CAABB(4, 8, 16, 32),
         {{0, 4, 184, 200}, {0, 8, 68, 100}, {0, 0.0625f, 0.75f, 1}, {0, 0.125f, 0.5f, 1}}},
        // Mirrored in u: the right inset is drawn on the left, its texels still the picture's right.
        {"mirrored",
         true,
         TEXTURE_FLIP_U,
         CAABB(4, 8, 16, 32),
         {{0, 16, 196, 200}, {0, 8, 68, 100}, {0, 0.0625f, 0.75f, 1}, {0, 0.125f, 0.5f, 1}}},
        {"no texture measures against 128",
         false,
         TEXTURE_FLIP_NONE,
         CAABB(8, 8, 8, 8),
         {{0, 8, 192, 200}, {0, 8, 92, 100}, {0, 0.0625f, 0.9375f, 1}, {0, 0.0625f, 0.9375f, 1}}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CSpriteTemplate sprite = CSpriteTemplate::Create(c.withTexture ? texture : SP<CTexture>(),
                                                               c.withTexture ? CAABB(0, 0, 64, 64) : CAABB(0, 0, 1, 1),
                                                               CAABB(0, 0, 200, 100), c.flip, false);
        std::unique_ptr<CMesh> panel(CPanelFactory::CreatePanel(sprite, c.insets, false));
        const SGrid grid = GridOf(*panel);
        ExpectNear(grid.xs, c.expected.xs);
        ExpectNear(grid.ys, c.expected.ys);
        ExpectNear(grid.ss, c.expected.ss);
        ExpectNear(grid.ts, c.expected.ts);
        EXPECT_EQ(panel->GetData()->GetBoundingBox(), CAABB3D(Math::CVector3f(0, 0, 0), Math::CVector3f(200, 100, 0)));
    }
}

TEST_F(PanelFactory, GridVerticesAndIndicesFollowRowsAndColumns)
{
    // Sixteen vertices of two floats: vertex v has its x at 2 * v and its y at 2 * v + 1, so
    // number 6 is found at 12 and 13.
    float positions[32];
    CPanelFactory::SetVerts2D(positions, 0, 0, 30, 30, 10, 10, 20, 20, false);
    // Vertex (row 1, column 2) is number 6.
    EXPECT_EQ(positions[12], 20.0f);
    EXPECT_EQ(positions[13], 10.0f);
    // Turned: vertex (row, column) takes X[3 - row] and Y[3 - column].
    CPanelFactory::SetVerts2D(positions, 0, 0, 30, 30, 10, 10, 20, 20, true);
    // Row 1, column 2 gives X[2] = 20 and Y[1] = 10, the same as without the turn; vertex 0, now
    // at X[3] and Y[3], is the one that shows it.
    EXPECT_EQ(positions[12], 20.0f);
    EXPECT_EQ(positions[13], 10.0f);
    EXPECT_EQ(positions[0], 30.0f);
    EXPECT_EQ(positions[1], 30.0f);
    EXPECT_EQ(positions[2 * 3], 30.0f);
    EXPECT_EQ(positions[2 * 3 + 1], 0.0f);

    // Nine cells of two triangles need 9 * 6 = 54 indices. The cell at row r, column c starts at
    // index 6 * (3 * r + c) with vertex 4 * r + c, so the last one starts at 48 with vertex 10.
    unsigned short indices[54];
    CPanelFactory::SetIndices(indices, 0);
    EXPECT_EQ((std::vector<unsigned short>(indices, indices + 6)), (std::vector<unsigned short>{0, 1, 4, 1, 5, 4}));
    // The last cell: row 2, column 2.
    EXPECT_EQ((std::vector<unsigned short>(indices + 48, indices + 54)),
              (std::vector<unsigned short>{10, 11, 14, 11, 15, 14}));
}
