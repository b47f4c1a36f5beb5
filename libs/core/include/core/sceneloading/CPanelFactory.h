#pragma once
// Nine-slice panels: a 4 x 4 grid of vertices whose corner cells keep the inset sizes on
// screen and in the texture while the edge cells stretch along their edge and the middle cell
// both ways. Vertex (row, column) is number 4 x row + column; it lies at (X[column], Y[row]),
// or at (X[3 - row], Y[3 - column]) for a picture stored turned, with X and Y the outer and
// inner edges; its texture coordinates are (S[column], T[row]) either way.

class CAABB;
class CMesh;
class CMeshData;
class CSpriteTemplate;

class CPanelFactory
{
public:
    static const int VERTEX_COUNT = 16;
    static const int INDEX_COUNT = 54;

    // The insets are four distances in the texture's nominal units: left in minX, top in minY,
    // right in maxX, bottom in maxY. A new mesh the caller owns.
    static CMesh* CreatePanel(const CSpriteTemplate& sprite, const CAABB& insets, bool colours);
    static CMeshData* CreateMeshData(bool uvs, bool colours, bool threeD);
    // Lays the grid for the template's box into data; a template without a texture measures
    // its insets against 128 x 128.
    static void SetPanel(CMeshData* data, const CSpriteTemplate& sprite, const CAABB& insets);
    static void SetPanelUV(CMeshData* data, float minX, float minY, float maxX, float maxY, float innerMinX,
                           float innerMinY, float innerMaxX, float innerMaxY, float z, float s0, float t0, float s1,
                           float t1, float innerS0, float innerT0, float innerS1, float innerT1, bool rotated);
    // The indices, then the positions (3 or 2 floats per vertex), then the bounds.
    static void SetQuad(CMeshData* data, float minX, float minY, float maxX, float maxY, float innerMinX,
                        float innerMinY, float innerMaxX, float innerMaxY, float z, bool rotated);

    // Raw writers of the grid; out holds 16 vertices (or 54 indices).
    static void SetVerts(float* out, float minX, float minY, float maxX, float maxY, float innerMinX, float innerMinY,
                         float innerMaxX, float innerMaxY, float z, bool rotated);
    static void SetVerts2D(float* out, float minX, float minY, float maxX, float maxY, float innerMinX, float innerMinY,
                           float innerMaxX, float innerMaxY, bool rotated);
    static void SetTextureCoords(float* out, float s0, float t0, float s1, float t1, float innerS0, float innerT0,
                                 float innerS1, float innerT1);
    static void SetIndices(unsigned short* out, int first);
};
