#pragma once
// Writes textured quads (four vertices, two triangles) into new or existing mesh data. Sprites,
// panels, text and particles all lay their quads out this way:
//   vertex 0 = (x0, y0), vertex 1 = (x0, y1), vertex 2 = (x1, y0), vertex 3 = (x1, y1);
//   indices from vertex n: n, n + 1, n + 2, n + 2, n + 1, n + 3;
//   texture coordinates (s0, t0) at vertex 0 and (s1, t1) at vertex 3; a picture stored turned
//   by a quarter turn has (s1, t0), (s0, t0), (s1, t1), (s0, t1) at vertices 0 to 3.
// The raw writers do not check sizes: the caller gives room for 8 or 12 floats, or 6 indices,
// per quad, and may write many quads into one buffer by moving the pointers on.

#include "core/mesh/CMeshData.h"

namespace Math
{
class CMatrix3f;
class CVector2f;
} // namespace Math

class CQuadFactory
{
public:
    // 4 positions of 3 floats, all with z.
    static void SetVerts(float* out, float x0, float y0, float x1, float y1, float z);
    // 4 positions of 2 floats.
    static void SetVerts2D(float* out, float x0, float y0, float x1, float y1);
    // The same with each corner transformed by m (a turned or moved quad).
    static void SetVerts2D(float* out, float x0, float y0, float x1, float y1, const Math::CMatrix3f& m);
    // The 6 indices of the quad whose first vertex is first.
    static void SetIndices(unsigned short* out, int first);
    // 8 floats, or 4 vectors, of upright texture coordinates.
    static void SetTextureCoords(float* out, float s0, float t0, float s1, float t1);
    static void SetTextureCoords(Math::CVector2f* out, float s0, float t0, float s1, float t1);
    static void SetTextureCoordsRotated(float* out, float s0, float t0, float s1, float t1);

    // The quad's indices at the start of the data's index array and its positions into the
    // position buffer (3 floats with z, or 2; nothing for other layouts), then the bounds.
    static void SetQuad(CMeshData* data, float x0, float y0, float x1, float y1, float z);
    // SetQuad and the texture coordinates.
    static void SetQuadUV(CMeshData* data, float x0, float y0, float x1, float y1, float z, float s0, float t0,
                          float s1, float t1, bool rotated);
    // New data of one quad; texture coordinates, when asked for, stay 0. The caller owns it.
    static CMeshData* CreateQuad(float x0, float y0, float x1, float y1, float z, bool uvs, bool colours, bool threeD);
    // New data of one textured quad; normals, when asked for, face +z. The caller owns it.
    static CMeshData* CreateQuadUV(float x0, float y0, float x1, float y1, float z, float s0, float t0, float s1,
                                   float t1, bool rotated, bool threeD, bool colours, bool normals);
};
