/*
 * Draws a sprite as a square progress clock: a fan of eight triangles around the centre whose
 * outer points run along the square's edge. CreateProgressClock makes the mesh data, wraps it in a
 * mesh and fills it; SetMeshData can be called again on the same data to show another fraction.
 * The index list stays fixed. Points the sweep has already passed are gathered on one moving
 * point, so the triangles between them have no area and only the rest of the picture is seen.
 */
#include "core/sceneloading/CSquareProgressClockFactory.h"

#include "core/math/CVector2f.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/sceneloading/CSpriteTemplate.h"

#include <algorithm>
#include <cmath>

namespace
{
const float PI = 3.1415927f;
const int EDGE_POINTS = 9;
// The edge walk before the clockwise sign: x is multiplied by m.
const float EDGE_X[EDGE_POINTS] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
// Points 0 and 8 are both (0, -1), so the walk closes; each step covers an eighth of a full turn.
const float EDGE_Y[EDGE_POINTS] = {-1, -1, 0, 1, 1, 1, 0, -1, -1};

float Lerp(float from, float to, float f) { return (1.0f - f) * from + f * to; }

// A ratio that stays finite when its divisor is 0.
float Ratio(float numerator, float divisor, float fallback) { return divisor != 0.0f ? numerator / divisor : fallback; }
} // namespace

CMesh* CSquareProgressClockFactory::CreateProgressClock(const CSpriteTemplate& sprite, float fraction, bool clockwise,
                                                        bool colours)
{
    CMeshData* data = CreateSquareProgressClock(false, colours);
    CMesh* mesh = new CMesh(SP<CMeshData>(data), false, false);
    const SSpriteTemplateData& d = sprite.GetData();
    const Math::CVector2f cornerA = d.rotated ? Math::CVector2f(d.s1, d.t0) : Math::CVector2f(d.s0, d.t0);
    const Math::CVector2f cornerB = d.rotated ? Math::CVector2f(d.s0, d.t1) : Math::CVector2f(d.s1, d.t1);
    // The raw pointer is still used after the SP took it over, which relies on the mesh keeping
    // its data alive.
    SetMeshData(data, sprite, fraction, cornerA, cornerB, clockwise, Math::CVector2f::Zero);
    return mesh;
}

CMeshData* CSquareProgressClockFactory::CreateSquareProgressClock(bool threeD, bool colours)
{
    CMeshData* data = new CMeshData(mNumVertices, mNumIndices, true, CMeshData::RENDER_MODE_TRIANGLES, colours, false,
                                    threeD ? 3 : 2);
    unsigned short* indices = data->GetIndices();
    // Vertex 0 is the centre and 1 to 9 are the edge points, so i = 2 gives triangle (0, 2, 1) and
    // i = 9 gives (0, 9, 8), 24 indices in all.
    for (int i = 2; i <= EDGE_POINTS; ++i)
    {
        unsigned short* triangle = indices + 3 * (i - 2);
        triangle[0] = 0;
        triangle[1] = static_cast<unsigned short>(i);
        triangle[2] = static_cast<unsigned short>(i - 1);
    }
    return data;
}

void CSquareProgressClockFactory::SetMeshData(CMeshData* data, const CSpriteTemplate& sprite, float fraction,
                                              const Math::CVector2f& cornerA, const Math::CVector2f& cornerB,
                                              bool clockwise, const Math::CVector2f& centre)
{
    CVertexBuffer* positionBuffer = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* uvBuffer = data->GetVertexBuffer(CMeshData::mUvsBufferName);
    if (positionBuffer == nullptr || positionBuffer->GetFloats() == nullptr ||
        positionBuffer->GetVertexCount() < mNumVertices || uvBuffer == nullptr || uvBuffer->GetFloats() == nullptr ||
        uvBuffer->GetComponents() != 2 || uvBuffer->GetVertexCount() < mNumVertices)
        return;
    const int stride = positionBuffer->GetComponents();
    if (stride != 2 && stride != 3)
        return;

    // The edge walk has nine points; a fraction outside [0, 1] would step off its end.
    if (!(fraction >= 0.0f))
        fraction = 0.0f;
    else if (fraction > 1.0f)
        fraction = 1.0f;
    const float m = clockwise ? -1.0f : 1.0f;

    float* positions = positionBuffer->GetFloats();
    float* uvs = uvBuffer->GetFloats();
    // The edge loop further down writes only x and y, so z gets its value here; vertex 0 keeps
    // this position.
    for (int v = 0; v < mNumVertices; ++v)
    {
        positions[stride * v] = centre.x;
        positions[stride * v + 1] = centre.y;
        if (stride == 3)
            positions[stride * v + 2] = 0.0f;
    }

    const SSpriteTemplateData& d = sprite.GetData();
    const float bw = d.box.maxX - d.box.minX;
    const float bh = d.box.maxY - d.box.minY;
    const float ow = d.untrimmed.maxX - d.untrimmed.minX;
    const float oh = d.untrimmed.maxY - d.untrimmed.minY;
    const float hw = ow * 0.5f;
    const float hh = oh * 0.5f;

    // Where the untrimmed centre falls in the trimmed picture, as fractions.
    float a = 0.5f;
    float b = 0.5f;
    // With equal sizes the centre is the middle. Otherwise the whole difference is taken off the
    // low side: untrimmed width 100 and box width 80 give a = (50 - 20) / 80 = 0.375.
    if (ow != bw || oh != bh)
    {
        if (!d.rotated)
        {
            a = Ratio(hw - (ow - bw), bw, 0.5f);
            b = Ratio(hh - (oh - bh), bh, 0.5f);
        }
        else
        {
            a = Ratio(hw - (ow - bh), bh, 0.5f);
            b = Ratio(hh - (oh - bw), bw, 0.5f);
        }
    }
    uvs[0] = Lerp(cornerA.x, cornerB.x, a);
    uvs[1] = Lerp(cornerA.y, cornerB.y, b);

    // The angle runs against the fraction: 1 gives angle 0, the start of the walk, and 0 gives a
    // full turn, its end.
    const float theta = (1.0f - fraction) * PI * 2.0f;
    // At fraction 0 the walk is at its end, (0, -1), on the top side: read as a vertical side
    // there, cos / sin of 2 pi in float would throw the point millions of sides away.
    const int k = std::min(static_cast<int>((1.0f - fraction) * 8.0f), EDGE_POINTS - 2);
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    float px = 0.0f;
    float py = 0.0f;
    // At fraction 0.7, k is int(2.4) = 2 and theta is 108 degrees: the vertical branch gives py =
    // 0.325, between points 2 and 3 at y = 0 and y = 1.
    if (k == 0 || k == 3 || k == 4 || k == 7)
    {
        // On a horizontal side: the point slides along x.
        px = Ratio(sine, cosine, 0.0f);
        py = EDGE_Y[k];
        if (((k == 3 || k == 4) && !clockwise) || ((k == 0 || k == 7) && clockwise))
            px = -px;
    }
    else
    {
        // On a vertical side: the point slides along y.
        px = EDGE_X[k] * m;
        py = Ratio(cosine, sine, 0.0f);
        if (k == 1 || k == 2)
            py = -py;
    }

    // Points up to k share the moving point; those after it keep their places. At fraction 0.5, k
    // is 4 and points 5 to 8 stay, which leaves half of the square.
    for (int i = 0; i < EDGE_POINTS; ++i)
    {
        const float x = i > k ? EDGE_X[i] * m : px;
        const float y = i > k ? EDGE_Y[i] : py;
        const int v = i + 1;
        positions[stride * v] = centre.x + hw * x;
        positions[stride * v + 1] = centre.y + hh * y;
        // x = 1 maps to 1, the cornerB end, and x = 0 to the centre a; x = -1 gives 2a - 1, which
        // is 0 when a is 0.5.
        const float alpha = a + (1.0f - a) * x;
        const float beta = b + (1.0f - b) * y;
        uvs[2 * v] = Lerp(cornerA.x, cornerB.x, alpha);
        uvs[2 * v + 1] = Lerp(cornerA.y, cornerB.y, beta);
    }
    data->UpdateBoundingBox();
}
