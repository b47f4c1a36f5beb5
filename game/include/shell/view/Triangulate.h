#pragma once
// Ear clipping of one simple polygon into triangles, for the holes of the tutorial veil. A
// polygon that is not simple (self-crossing, flat) runs out of tries and is refused; it never
// loops for ever.

#include "shell/view/TutorialMesh.h"

class Triangulate
{
public:
    // Signed area; positive for counter-clockwise corners with y upwards.
    static float Area(const TutorialMesh::Contour& contour);
    // P on the inside of triangle ABC or on its border, for ABC counter-clockwise.
    static bool InsideTriangle(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Px, float Py);
    // Whether the corner u, v, w of the remaining n indices is an ear.
    static bool Snip(const TutorialMesh::Contour& contour, int u, int v, int w, int n, const int* indices);
    // Appends three vertices per triangle; false for fewer than 3 points or a polygon that
    // cannot be clipped (what was appended stays).
    static bool Process(const TutorialMesh::Contour& contour, TutorialMesh::Contour& triangles);
};
