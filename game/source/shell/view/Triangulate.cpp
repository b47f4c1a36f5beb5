/*
 * Cuts a closed contour into triangles by ear clipping. Process walks a shrinking list of point
 * indices, asks Snip whether the middle one of three neighbours can be cut off, and appends each
 * cut corner as three points. Area settles the direction of that walk, and InsideTriangle serves
 * both Snip and the point tests of TutorialMesh.
 */
#include "shell/view/Triangulate.h"

#include <cstddef>
#include <vector>

namespace
{
const float EPSILON = 1e-10f;
} // namespace

// Shoelace sum over the edges p to q, with p starting at the last point so that the closing edge
// counts. The sign gives the direction: (0,0), (1,0), (1,1), (0,1) yields 1, the same points
// reversed yield -1.
float Triangulate::Area(const TutorialMesh::Contour& contour)
{
    const int n = contour.GetSize();
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += contour[p].x * contour[q].y - contour[q].x * contour[p].y;
    return area * 0.5f;
}

// The corners must run in the order that gives a positive Area; each cross product is then zero or
// more for a point inside. A point on an edge or a corner counts as inside.
bool Triangulate::InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py)
{
    const float aCrossBp = (Cx - Bx) * (Py - By) - (Cy - By) * (Px - Bx);
    const float cCrossAp = (Bx - Ax) * (Py - Ay) - (By - Ay) * (Px - Ax);
    const float bCrossCp = (Ax - Cx) * (Py - Cy) - (Ay - Cy) * (Px - Cx);
    return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}

bool Triangulate::Snip(const TutorialMesh::Contour& contour, int u, int v, int w, int n, const int* indices)
{
    const TutorialMesh::TutorialVertex& a = contour[indices[u]];
    const TutorialMesh::TutorialVertex& b = contour[indices[v]];
    const TutorialMesh::TutorialVertex& c = contour[indices[w]];
    // A reflex or flat corner is no ear.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < EPSILON)
        return false;
    for (int p = 0; p < n; ++p)
    {
        if (p == u || p == v || p == w)
            continue;
        const TutorialMesh::TutorialVertex& point = contour[indices[p]];
        if (InsideTriangle(a.x, a.y, b.x, b.y, c.x, c.y, point.x, point.y))
            return false;
    }
    return true;
}

// Appends to triangles without clearing it, and on failure leaves the ears cut so far in it. On
// success n points give n - 2 triangles, so a pentagon adds 9 points.
bool Triangulate::Process(const TutorialMesh::Contour& contour, TutorialMesh::Contour& triangles)
{
    int n = contour.GetSize();
    if (n < 3)
        return false;
    // Counter-clockwise order, whichever way the contour runs.
    std::vector<int> indices(static_cast<std::size_t>(n));
    const bool counterClockwise = Area(contour) > 0.0f;
    for (int i = 0; i < n; ++i)
        indices[static_cast<std::size_t>(i)] = counterClockwise ? i : n - 1 - i;

    // Every ear removed restores the budget; a full round of 2n corners without an ear means the
    // polygon is not simple.
    int tries = 2 * n;
    for (int v = n - 1; n > 2;)
    {
        if (tries-- <= 0)
            return false;
        int u = v;
        if (u >= n)
            u = 0;
        v = u + 1;
        if (v >= n)
            v = 0;
        int w = v + 1;
        if (w >= n)
            w = 0;
        if (Snip(contour, u, v, w, n, indices.data()))
        {
            triangles.PushBack(contour[indices[static_cast<std::size_t>(u)]]);
            triangles.PushBack(contour[indices[static_cast<std::size_t>(v)]]);
            triangles.PushBack(contour[indices[static_cast<std::size_t>(w)]]);
            indices.erase(indices.begin() + v);
            --n;
            tries = 2 * n;
        }
    }
    return true;
}
