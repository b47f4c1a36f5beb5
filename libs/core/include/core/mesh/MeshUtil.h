#pragma once
// Geometry helpers over mesh data: bounding boxes and the depth sort of triangles that keeps
// transparent models drawing in order.

#include "core/math/CAABB3D.h"

class CMeshData;
class CVertexBuffer;

class MeshUtil
{
public:
    enum ETriangleSortMode
    {
        TRIANGLE_SORT_NONE = 0,
        TRIANGLE_SORT_BACK_TO_FRONT = 1,
        TRIANGLE_SORT_FRONT_TO_BACK = 2,
    };

    // Over "Positions", or "BindPositions" when there is none.
    static CAABB3D CalculateBoundingBox(const CMeshData& data);
    // The point box at the origin for no vertices; the empty box unless 2 or 3 components.
    static CAABB3D CalculateBoundingBox(const CVertexBuffer* buffer, int count);

    // Per triangle the smallest z of its three vertices; false unless positions have 3 components.
    static bool GetMinZValues(CMeshData& data, float* values);

    static bool CompareFunc_BackToFront(float a, float b) { return a > b; }
    static bool CompareFunc_FrontToBack(float a, float b) { return a < b; }

    // Reorders the index triples by the values (one per triangle); the values are sorted along.
    static void SortTriangles(CMeshData& data, ETriangleSortMode mode, float* values);
    static void SortTriangles(CMeshData& data, ETriangleSortMode mode);
};
