#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/sceneloading/CSquareProgressClockFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{
// A 40 x 20 picture (half size 20 x 10) with the whole texture.
CSpriteTemplate Picture()
{
    return CSpriteTemplate::Create(SP<CTexture>(), CAABB(0, 0, 1, 1), CAABB(0, 0, 40, 20), TEXTURE_FLIP_NONE, false);
}

struct SFan
{
    const float* positions;
    const float* uvs;
    const unsigned short* indices;
};

SFan FanOf(const CMesh& mesh)
{
    return {mesh.GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloats(),
            mesh.GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloats(), mesh.GetData()->GetIndices()};
}

float Cross(const float* a, const float* b, float px, float py)
{
    return (b[0] - a[0]) * (py - a[1]) - (b[1] - a[1]) * (px - a[0]);
}

// The area the fan covers, and whether it covers a point.
float Area(const SFan& fan)
{
    float area = 0.0f;
    for (int t = 0; t < 8; ++t)
    {
        const float* a = fan.positions + 2 * fan.indices[3 * t];
        const float* b = fan.positions + 2 * fan.indices[3 * t + 1];
        const float* c = fan.positions + 2 * fan.indices[3 * t + 2];
        area += std::fabs(Cross(a, b, c[0], c[1])) * 0.5f;
    }
    return area;
}

bool Covers(const SFan& fan, float x, float y)
{
    for (int t = 0; t < 8; ++t)
    {
        const float* a = fan.positions + 2 * fan.indices[3 * t];
        const float* b = fan.positions + 2 * fan.indices[3 * t + 1];
        const float* c = fan.positions + 2 * fan.indices[3 * t + 2];
        const float d0 = Cross(a, b, x, y);
        const float d1 = Cross(b, c, x, y);
        const float d2 = Cross(c, a, x, y);
        if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0))
            return true;
    }
    return false;
}
} // namespace

TEST(SquareProgressClock, TheFanUncoversTheSquareFromTheTopByTheFraction)
{
    struct SCase
    {
        float fraction;
        bool clockwise;
        float coveredShare;
        // Points of the half-size square (x right, y down) and whether they are covered.
        bool topRight;
        bool bottomRight;
        bool bottomLeft;
        bool topLeft;
    };
    const SCase cases[] = {
        {1.0f, false, 1.0f, true, true, true, true},
        {0.75f, false, 0.75f, false, true, true, true},
        {0.75f, true, 0.75f, true, true, true, false},
        {0.5f, false, 0.5f, false, false, true, true},
        {0.5f, true, 0.5f, true, true, false, false},
        {0.25f, false, 0.25f, false, false, false, true},
        {0.0f, false, 0.0f, false, false, false, false},
        // Outside [0, 1] the fraction is clamped before the edge walk is read.
        {2.0f, false, 1.0f, true, true, true, true},
        {-0.5f, false, 0.0f, false, false, false, false},
        {std::numeric_limits<float>::quiet_NaN(), false, 0.0f, false, false, false, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fraction " << c.fraction << (c.clockwise ? " clockwise" : ""));
        std::unique_ptr<CMesh> clock(
            CSquareProgressClockFactory::CreateProgressClock(Picture(), c.fraction, c.clockwise, false));
        const SFan fan = FanOf(*clock);
        EXPECT_NEAR(Area(fan), c.coveredShare * 40.0f * 20.0f, 0.01f);
        // Off the diagonals, where the fan's triangles meet.
        EXPECT_EQ(Covers(fan, 12, -4), c.topRight);
        EXPECT_EQ(Covers(fan, 12, 4), c.bottomRight);
        EXPECT_EQ(Covers(fan, -12, 4), c.bottomLeft);
        EXPECT_EQ(Covers(fan, -12, -4), c.topLeft);
    }
}

TEST(SquareProgressClock, AtThreeQuartersTheMovingPointLiesOnTheSide)
{
    std::unique_ptr<CMesh> clock(CSquareProgressClockFactory::CreateProgressClock(Picture(), 0.75f, false, false));
    const SFan fan = FanOf(*clock);
    // Vertices 1 to 3 have collapsed onto (m, 0) of the square.
    for (int v = 1; v <= 3; ++v)
    {
        EXPECT_NEAR(fan.positions[2 * v], 20.0f, 1e-4f) << v;
        EXPECT_NEAR(fan.positions[2 * v + 1], 0.0f, 1e-4f) << v;
    }
    // The centre shows the middle of the picture, the corner (1, 1) its far corner.
    EXPECT_FLOAT_EQ(fan.uvs[0], 0.5f);
    EXPECT_FLOAT_EQ(fan.uvs[1], 0.5f);
    EXPECT_FLOAT_EQ(fan.uvs[2 * 4], 1.0f);
    EXPECT_FLOAT_EQ(fan.uvs[2 * 4 + 1], 1.0f);
}

TEST(SquareProgressClock, TrimmedPicturesAreDrawnAtTheirUntrimmedSize)
{
    // 30 x 30 picture trimmed from 40 x 40 (10 cut off the low sides).
    CSpriteTemplate sprite =
        CSpriteTemplate::Create(SP<CTexture>(), CAABB(0, 0, 1, 1), CAABB(0, 0, 30, 30), TEXTURE_FLIP_NONE, false);
    sprite.GetData().untrimmed = CAABB(0, 0, 40, 40);
    std::unique_ptr<CMesh> clock(CSquareProgressClockFactory::CreateProgressClock(sprite, 1.0f, false, false));
    const SFan fan = FanOf(*clock);
    EXPECT_NEAR(Area(fan), 1600.0f, 0.01f);
    // The untrimmed centre (20, 20) lies at 10 / 30 of the trimmed picture.
    EXPECT_FLOAT_EQ(fan.uvs[0], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(fan.uvs[1], 1.0f / 3.0f);
    // The corner (-1, -1) of the square reaches out past the picture's edge in texture space.
    EXPECT_FLOAT_EQ(fan.uvs[2 * 8], 1.0f / 3.0f - 2.0f / 3.0f);
}

// The fan never leaves its square, so every bound that holds a clock is the clock's: at 0 it
// has shrunk to the line from the centre up to the top side's middle.
TEST(SquareProgressClock, TheBoundsStayWithinTheSquareAtEveryFraction)
{
    struct SCase
    {
        float fraction;
        bool clockwise;
        float minX;
        float minY;
        float maxX;
        float maxY;
    };
    // tan(2 pi * 0.01) of the half width 20.
    const float sliver = 20.0f * std::tan(2.0f * 3.1415927f * 0.01f);
    const SCase cases[] = {
        {1.0f, false, -20.0f, -10.0f, 20.0f, 10.0f},
        {0.5f, false, -20.0f, -10.0f, 0.0f, 10.0f},
        {0.5f, true, 0.0f, -10.0f, 20.0f, 10.0f},
        {0.25f, false, -20.0f, -10.0f, 0.0f, 0.0f},
        {0.01f, false, -sliver, -10.0f, 0.0f, 0.0f},
        {0.01f, true, 0.0f, -10.0f, sliver, 0.0f},
        {0.0f, false, 0.0f, -10.0f, 0.0f, 0.0f},
        {0.0f, true, 0.0f, -10.0f, 0.0f, 0.0f},
        // So close to 0 that the edge walk's step rounds to its end.
        {1e-9f, false, 0.0f, -10.0f, 0.0f, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fraction " << c.fraction << (c.clockwise ? " clockwise" : ""));
        std::unique_ptr<CMesh> clock(
            CSquareProgressClockFactory::CreateProgressClock(Picture(), c.fraction, c.clockwise, false));
        const CAABB3D* bound = clock->GetBoundingBox();
        ASSERT_NE(bound, nullptr);
        EXPECT_NEAR(bound->minX, c.minX, 1e-3f);
        EXPECT_NEAR(bound->minY, c.minY, 1e-3f);
        EXPECT_NEAR(bound->maxX, c.maxX, 1e-3f);
        EXPECT_NEAR(bound->maxY, c.maxY, 1e-3f);
    }
}
