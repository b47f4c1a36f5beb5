#pragma once
// A square clock fan that uncovers a sprite around its centre by a fraction: vertex 0 is the
// centre, vertices 1 to 9 walk once around the square's edge from (0, -1) through the corner
// (m, -1) back to (0, -1), with m = 1, or -1 when clockwise. At fraction 1 the fan covers the
// whole square; as the fraction falls, the wedge from (0, -1) towards (m, -1) opens up. The
// square has the picture's untrimmed size, so a trimmed atlas picture keeps its place.

class CMesh;
class CMeshData;
class CSpriteTemplate;

namespace Math
{
class CVector2f;
}

class CSquareProgressClockFactory
{
public:
    static const int mNumVertices = 10;
    static const int mNumIndices = 24;

    // A new mesh the caller owns, centred on the origin.
    static CMesh* CreateProgressClock(const CSpriteTemplate& sprite, float fraction, bool clockwise, bool colours);
    // Data for one clock with its indices laid: triangles (0, i, i - 1) for i = 2 ... 9.
    static CMeshData* CreateSquareProgressClock(bool threeD, bool colours);
    // cornerA and cornerB are the texture coordinates at the square's (-1, -1) and (1, 1)
    // corners. The fraction is clamped to [0, 1] first.
    static void SetMeshData(CMeshData* data, const CSpriteTemplate& sprite, float fraction,
                            const Math::CVector2f& cornerA, const Math::CVector2f& cornerB, bool clockwise,
                            const Math::CVector2f& centre);
};
