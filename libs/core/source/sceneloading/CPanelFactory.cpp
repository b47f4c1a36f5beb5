/*
 * Builds nine-slice panels: a grid of 4 x 4 vertices whose inner lines keep the border at its own
 * size while the middle stretches. CreatePanel allocates the data, SetPanel derives the inner
 * lines in positions and in texture coordinates from the sprite and the insets, and SetPanelUV and
 * SetQuad write them into whichever buffers are present. Positions, texture coordinates and
 * indices are written by separate functions that share one numbering, 4 * row + column, so a
 * change to it has to be made in all of them.
 */
#include "core/sceneloading/CPanelFactory.h"

#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/texture/CTexture.h"

namespace
{
// Must stay above zero because it serves as a divisor in SetPanel. With it, an inset of 32 becomes
// 32 / 128 = 0.25 in texture coordinates.
const float NO_TEXTURE_SIZE = 128.0f;

// The grid position of vertex (row, column) as indices into X and Y.
void GridPlace(int row, int column, bool rotated, int& xIndex, int& yIndex)
{
    xIndex = rotated ? 3 - row : column;
    yIndex = rotated ? 3 - column : row;
}

// The grid's positions with 2 or 3 floats a vertex; z is only written with 3.
void SetGridPositions(float* out, int components, float minX, float minY, float maxX, float maxY, float innerMinX,
                      float innerMinY, float innerMaxX, float innerMaxY, float z, bool rotated)
{
    const float xs[4] = {minX, innerMinX, innerMaxX, maxX};
    const float ys[4] = {minY, innerMinY, innerMaxY, maxY};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            int xi = 0;
            int yi = 0;
            GridPlace(row, column, rotated, xi, yi);
            // With 2 components, row 1 and column 2 give vertex 6, which starts at float 12; with
            // 3 components it starts at float 18.
            float* vertex = out + components * (4 * row + column);
            vertex[0] = xs[xi];
            vertex[1] = ys[yi];
            if (components == 3)
                vertex[2] = z;
        }
    }
}
} // namespace

// The shared pointer takes over the mesh data, while the mesh itself is returned as a raw pointer
// for the caller to take over. Positions have two components here, so the z passed down by
// SetPanel is not stored.
CMesh* CPanelFactory::CreatePanel(const CSpriteTemplate& sprite, const CAABB& insets, bool colours)
{
    CMeshData* data = CreateMeshData(true, colours, false);
    SetPanel(data, sprite, insets);
    return new CMesh(SP<CMeshData>(data), false, false);
}

CMeshData* CPanelFactory::CreateMeshData(bool uvs, bool colours, bool threeD)
{
    return new CMeshData(VERTEX_COUNT, INDEX_COUNT, uvs, CMeshData::RENDER_MODE_TRIANGLES, colours, false,
                         threeD ? 3 : 2);
}

void CPanelFactory::SetPanel(CMeshData* data, const CSpriteTemplate& sprite, const CAABB& insets)
{
    const CTexture* texture = sprite.GetTexture().Get();
    const float w = texture != nullptr ? static_cast<float>(texture->GetWidth()) : NO_TEXTURE_SIZE;
    const float h = texture != nullptr ? static_cast<float>(texture->GetHeight()) : NO_TEXTURE_SIZE;
    const float left = insets.minX;
    const float top = insets.minY;
    const float right = insets.maxX;
    const float bottom = insets.maxY;
    const SSpriteTemplateData& d = sprite.GetData();
    // A flipped sprite has its texture coordinates in descending order, so the first column shows
    // the picture's right edge and needs the right inset. With left 10 and right 20, a mirrored
    // panel gets a first column 20 wide and a last column 10 wide.
    const bool mirroredS = d.s0 > d.s1;
    const bool mirroredT = d.t0 > d.t1;

    // The insets at the low and high end of each axis of the picture as drawn.
    const float xLow = mirroredS ? right : left;
    const float xHigh = mirroredS ? left : right;
    const float yLow = mirroredT ? bottom : top;
    const float yHigh = mirroredT ? top : bottom;

    const CAABB& box = d.box;
    CAABB inner;
    // Insets are distances inwards from the box. An unrotated box from x 0 to 100 with insets 10
    // and 20 gets its inner lines at 10 and 80.
    if (!d.rotated)
        inner = CAABB(box.minX + xLow, box.minY + yLow, box.maxX - xHigh, box.maxY - yHigh);
    else
        inner = CAABB(box.minX + yHigh, box.minY + xLow, box.maxX - yLow, box.maxY - xHigh);

    // A panel without a texture still divides by the fallback size, never by zero.
    const float sw = w > 0.0f ? w : NO_TEXTURE_SIZE;
    const float sh = h > 0.0f ? h : NO_TEXTURE_SIZE;
    // Each inner coordinate moves from its outer one towards the opposite edge, hence the change
    // of sign when mirrored. For s from 0 to 1 on a texture 128 wide, left 32 and right 16 give
    // 0.25 and 0.875; mirrored, s0 = 1 moves to 0.875 and s1 = 0 to 0.25.
    const float innerS0 = d.s0 + (mirroredS ? -right : left) / sw;
    const float innerS1 = d.s1 + (mirroredS ? left : -right) / sw;
    const float innerT0 = d.t0 + (mirroredT ? -bottom : top) / sh;
    const float innerT1 = d.t1 + (mirroredT ? top : -bottom) / sh;

    SetPanelUV(data, box.minX, box.minY, box.maxX, box.maxY, inner.minX, inner.minY, inner.maxX, inner.maxY, 0.0f, d.s0,
               d.t0, d.s1, d.t1, innerS0, innerT0, innerS1, innerT1, d.rotated);
}

void CPanelFactory::SetPanelUV(CMeshData* data, float minX, float minY, float maxX, float maxY, float innerMinX,
                               float innerMinY, float innerMaxX, float innerMaxY, float z, float s0, float t0, float s1,
                               float t1, float innerS0, float innerT0, float innerS1, float innerT1, bool rotated)
{
    SetQuad(data, minX, minY, maxX, maxY, innerMinX, innerMinY, innerMaxX, innerMaxY, z, rotated);
    CVertexBuffer* uvs = data->GetVertexBuffer(CMeshData::mUvsBufferName);
    // Data without a fitting buffer of float pairs still gets its positions and indices; only the
    // texture coordinates are left out.
    if (uvs != nullptr && uvs->GetFloats() != nullptr && uvs->GetComponents() == 2 &&
        uvs->GetVertexCount() >= VERTEX_COUNT)
        SetTextureCoords(uvs->GetFloats(), s0, t0, s1, t1, innerS0, innerT0, innerS1, innerT1);
}

void CPanelFactory::SetQuad(CMeshData* data, float minX, float minY, float maxX, float maxY, float innerMinX,
                            float innerMinY, float innerMaxX, float innerMaxY, float z, bool rotated)
{
    // SetIndices writes 3 * 3 * 6 = 54 entries without a check of its own, so the capacity is
    // tested here.
    if (data->GetIndices() != nullptr && data->GetIndexCapacity() >= INDEX_COUNT)
        SetIndices(data->GetIndices(), 0);
    CVertexBuffer* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    if (positions != nullptr && positions->GetFloats() != nullptr && positions->GetVertexCount() >= VERTEX_COUNT)
    {
        if (positions->GetComponents() == 3)
            SetVerts(positions->GetFloats(), minX, minY, maxX, maxY, innerMinX, innerMinY, innerMaxX, innerMaxY, z,
                     rotated);
        else if (positions->GetComponents() == 2)
            SetVerts2D(positions->GetFloats(), minX, minY, maxX, maxY, innerMinX, innerMinY, innerMaxX, innerMaxY,
                       rotated);
    }
    // Comes after the positions are written, so that the box is worked out from the new ones.
    data->UpdateBoundingBox();
}

void CPanelFactory::SetVerts(float* out, float minX, float minY, float maxX, float maxY, float innerMinX,
                             float innerMinY, float innerMaxX, float innerMaxY, float z, bool rotated)
{
    SetGridPositions(out, 3, minX, minY, maxX, maxY, innerMinX, innerMinY, innerMaxX, innerMaxY, z, rotated);
}

void CPanelFactory::SetVerts2D(float* out, float minX, float minY, float maxX, float maxY, float innerMinX,
                               float innerMinY, float innerMaxX, float innerMaxY, bool rotated)
{
    SetGridPositions(out, 2, minX, minY, maxX, maxY, innerMinX, innerMinY, innerMaxX, innerMaxY, 0.0f, rotated);
}

void CPanelFactory::SetTextureCoords(float* out, float s0, float t0, float s1, float t1, float innerS0, float innerT0,
                                     float innerS1, float innerT1)
{
    // There is no rotated flag here: columns follow s and rows follow t in either case, and a
    // rotation is expressed through the positions alone.
    const float ss[4] = {s0, innerS0, innerS1, s1};
    const float ts[4] = {t0, innerT0, innerT1, t1};
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float* uv = out + 2 * (4 * row + column);
            uv[0] = ss[column];
            uv[1] = ts[row];
        }
    }
}

// The offset lets a panel refer to vertices further along in a shared buffer. The highest index is
// first + 15, which must not exceed 65535 because the cast to unsigned short would wrap it.
void CPanelFactory::SetIndices(unsigned short* out, int first)
{
    int i = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const int v = first + 4 * row + column;
            // Two triangles a cell, both with the same winding. The centre cell has v = 5 and
            // gives 5, 6, 9 and 6, 10, 9.
            const int triangles[6] = {v, v + 1, v + 4, v + 1, v + 5, v + 4};
            for (int k = 0; k < 6; ++k)
                out[i++] = static_cast<unsigned short>(triangles[k]);
        }
    }
}
