/*
 * Builds the dark veil of a tutorial as one flat mesh with holes in it. Contours are kept in their
 * own units, moved by a piece's transformation, and split into triangles that tell which points
 * lie in a hole. CreateTutorialMesh then lays a grid through the contour coordinates and the
 * screen edges, and leaves out the grid triangles that RemoveTriangle finds inside a contour. The
 * source contours, their moved copies and their triangles are three lists sharing one index, and
 * TransformContourn has to run before the veil is built.
 */
#include "shell/view/TutorialMesh.h"

#include "core/base/CLog.h"
#include "core/math/CMatrix4f.h"
#include "core/math/CTransformation.h"
#include "core/mesh/CMesh.h"
#include "core/mesh/CMeshData.h"
#include "core/scene/CSceneObject.h"
#include "shell/view/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Values are compared exactly and close ones are not merged: SamePoint later matches grid points
// to contour points with ==, so the grid must carry the contour's own floats.
void AppendDistinct(std::vector<float>& values, float value)
{
    if (std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(value);
}

bool SamePoint(const TutorialMesh::TutorialVertex& a, const TutorialMesh::TutorialVertex& b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

// The three lists grow together so that one index serves them all. The moved copy stays empty
// until TransformContourn fills it, and Process refuses an empty contour.
void TutorialMesh::AddPieceContour(const Contour& contour)
{
    contours.PushBack(contour);
    transformedContours.PushBack(Contour());
    triangles.PushBack(Contour());
}

// Works from the unmoved source each time, so repeated calls do not add up. An index past the last
// contour is ignored, which lets the caller pass pieces that have no hole.
void TutorialMesh::TransformContourn(unsigned int index, const CTransformation& transformation)
{
    if (index >= static_cast<unsigned int>(contours.GetSize()))
        return;
    Math::CMatrix4f m;
    transformation.GetMatrix(m);
    Contour& out = transformedContours[static_cast<int>(index)];
    out.Clear();
    const Contour& in = contours[static_cast<int>(index)];
    for (int i = 0; i < in.GetSize(); ++i)
    {
        const float x = in[i].x;
        const float y = in[i].y;
        // Elements 0, 1, 4 and 5 scale and turn the point, 12 and 13 shift it. The index -1 stands
        // for no contour.
        out.PushBack(TutorialVertex{m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13], -1});
    }
}

// Returns false before the veil's mesh is touched, so a refused contour or too large a grid leaves
// the former veil in place. One bad contour is enough to refuse the whole cut.
bool TutorialMesh::CreateTutorialMesh(CSceneObject& veil, const Math::CVector2i& screenSize)
{
    for (int i = 0; i < transformedContours.GetSize(); ++i)
    {
        // A point off the number line has no place in the sorted grid.
        for (int j = 0; j < transformedContours[i].GetSize(); ++j)
        {
            if (!std::isfinite(transformedContours[i][j].x) || !std::isfinite(transformedContours[i][j].y))
            {
                CLog::Error("Tutorial veil: contour %d has a point that is not a number; the veil is kept", i);
                return false;
            }
        }
        triangles[i].Clear();
        if (!Triangulate::Process(transformedContours[i], triangles[i]))
            return false;
    }

    std::vector<float> xs;
    std::vector<float> ys;
    for (int i = 0; i < transformedContours.GetSize(); ++i)
    {
        for (int j = 0; j < transformedContours[i].GetSize(); ++j)
        {
            AppendDistinct(xs, transformedContours[i][j].x);
            AppendDistinct(ys, transformedContours[i][j].y);
        }
    }
    // The veil is centred on its origin: a width of 1280 spans -640 to 640. A contour point beyond
    // an edge widens the grid past the screen.
    const float halfWidth = static_cast<float>(screenSize.x) * 0.5f;
    const float halfHeight = static_cast<float>(screenSize.y) * 0.5f;
    xs.push_back(-halfWidth);
    xs.push_back(halfWidth);
    ys.push_back(-halfHeight);
    ys.push_back(halfHeight);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());

    const size_t columns = xs.size();
    const size_t rows = ys.size();
    if (columns * rows > static_cast<size_t>(MAX_GRID_VERTICES))
    {
        CLog::Error("Tutorial veil: %zu x %zu grid points pass 16-bit indices; the veil is kept", columns, rows);
        return false;
    }

    // Points are stored column by column, with point (ix, iy) at ix * rows + iy; the face indices
    // rely on this order. One upright rectangular hole within the screen gives 4 x 4 points, 9
    // cells and 18 triangles before the hole is taken out.
    std::vector<TutorialVertex> grid;
    grid.reserve(columns * rows);
    for (size_t ix = 0; ix < columns; ++ix)
    {
        for (size_t iy = 0; iy < rows; ++iy)
        {
            TutorialVertex vertex{xs[ix], ys[iy], -1};
            // The first contour that holds the point gives its index and ends the search, so where
            // holes overlap the lower index wins.
            for (int k = 0; k < triangles.GetSize() && vertex.contourIndex < 0; ++k)
            {
                const Contour& t = triangles[k];
                for (int j = 0; j + 2 < t.GetSize(); j += 3)
                {
                    if (Triangulate::InsideTriangle(t[j].x, t[j].y, t[j + 1].x, t[j + 1].y, t[j + 2].x, t[j + 2].y,
                                                    vertex.x, vertex.y))
                    {
                        vertex.contourIndex = k;
                        break;
                    }
                }
            }
            grid.push_back(vertex);
        }
    }

    std::vector<TutorialFace> faces;
    for (size_t ix = 0; ix + 1 < columns; ++ix)
    {
        for (size_t iy = 0; iy + 1 < rows; ++iy)
        {
            // Each cell is split along the diagonal from a to c. With 4 rows, cell (1, 2) has a =
            // 6, b = 7, c = 11 and d = 10.
            const unsigned short a = static_cast<unsigned short>(ix * rows + iy);
            const unsigned short b = static_cast<unsigned short>(a + 1);
            const unsigned short c = static_cast<unsigned short>((ix + 1) * rows + iy + 1);
            const unsigned short d = static_cast<unsigned short>(c - 1);
            if (!RemoveTriangle(grid[a], grid[b], grid[c]))
                faces.push_back(TutorialFace{a, b, c});
            if (!RemoveTriangle(grid[a], grid[c], grid[d]))
                faces.push_back(TutorialFace{a, c, d});
        }
    }

    SP<CMeshData> data(new CMeshData(static_cast<int>(grid.size()), static_cast<int>(faces.size()) * 3, false,
                                     CMeshData::RENDER_MODE_TRIANGLES, true, false, 2));
    CVertexBuffer* positions = data->GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* colours = data->GetVertexBuffer(CMeshData::mColorsBufferName);
    if (positions != nullptr && colours != nullptr)
    {
        float* p = positions->GetFloats();
        float* c = colours->GetFloats();
        for (size_t i = 0; i < grid.size(); ++i)
        {
            p[2 * i] = grid[i].x;
            p[2 * i + 1] = grid[i].y;
            c[4 * i] = 0.0f;
            c[4 * i + 1] = 0.0f;
            c[4 * i + 2] = 0.0f;
            // Every rebuild writes this alpha afresh. It equals TutorialOverlayView::VEIL_ALPHA,
            // where the fade-in ends; if the two differ, the veil changes shade when it is next
            // rebuilt.
            c[4 * i + 3] = 0.75f;
        }
    }
    unsigned short* indices = data->GetIndices();
    for (size_t i = 0; i < faces.size(); ++i)
    {
        indices[3 * i] = faces[i].a;
        indices[3 * i + 1] = faces[i].b;
        indices[3 * i + 2] = faces[i].c;
    }
    data->UpdateBoundingBox();
    if (CMesh* mesh = veil.GetMesh())
        mesh->SetData(data);
    else
        CLog::Error("Tutorial veil: the veil object has no mesh");
    return true;
}

// A triangle that shares an edge with a contour is judged by its side of that edge, and the first
// such edge decides. Corner indices alone cannot tell there, since border points count as inside
// and a triangle in a notch may have all three on the border. A triangle without a shared edge
// goes only if its corners all lie in the same contour.
bool TutorialMesh::RemoveTriangle(const TutorialVertex& a, const TutorialVertex& b, const TutorialVertex& c) const
{
    const TutorialVertex* corners[3] = {&a, &b, &c};
    for (int i = 0; i < transformedContours.GetSize(); ++i)
    {
        const Contour& contour = transformedContours[i];
        const int n = contour.GetSize();
        for (int j = 0; j < n; ++j)
        {
            const TutorialVertex& p = contour[j];
            const TutorialVertex& q = contour[(j + 1) % n];
            for (int pi = 0; pi < 3; ++pi)
            {
                if (!SamePoint(p, *corners[pi]))
                    continue;
                for (int qi = 0; qi < 3; ++qi)
                {
                    if (qi == pi || !SamePoint(q, *corners[qi]))
                        continue;
                    // The corner numbers add up to 3, so this is the one that is neither p nor q.
                    // A result of zero or less is the inside of a contour with negative Area: for
                    // p (0,0), q (0,10), r (10,10) it is -100 and the triangle goes. The contour's
                    // direction therefore matters here, though Process accepts either.
                    const TutorialVertex& r = *corners[3 - pi - qi];
                    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x) <= 0.0f;
                }
            }
        }
    }
    return a.contourIndex != -1 && a.contourIndex == b.contourIndex && a.contourIndex == c.contourIndex;
}
