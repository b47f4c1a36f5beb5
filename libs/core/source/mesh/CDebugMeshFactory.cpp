/*
 * Appends coloured lines to an existing mesh. AddBox moves a box's corners through a matrix and
 * hands its edges to AddLine, which writes two vertices through WriteVertex and then raises the
 * vertex count. No room is made here: a line that does not fit the mesh's capacity is dropped.
 */
#include "core/mesh/CDebugMeshFactory.h"

#include "core/math/CAABB3D.h"
#include "core/math/CMatrix4f.h"
#include "core/mesh/CMesh.h"

namespace
{
// Buffers that are missing or have no float data are skipped one by one, so a mesh without colours
// still gets its positions.
void WriteVertex(CVertexBuffer* positions, CVertexBuffer* colours, int vertex, const Math::CVector3f& p,
                 const CColorf& colour)
{
    if (positions && positions->GetFloats())
    {
        const int components = positions->GetComponents();
        const float values[3] = {p.x, p.y, p.z};
        float* to = positions->GetFloats() + vertex * components;
        // The bound of 3 protects values; a fourth component in the buffer keeps what it held.
        for (int c = 0; c < components && c < 3; ++c)
            to[c] = values[c];
    }
    if (colours && colours->GetFloats())
    {
        const int components = colours->GetComponents();
        const float values[4] = {colour.r, colour.g, colour.b, colour.a};
        float* to = colours->GetFloats() + vertex * components;
        for (int c = 0; c < components && c < 4; ++c)
            to[c] = values[c];
    }
}
} // namespace

void CDebugMeshFactory::AddLine(CMesh* mesh, const Math::CVector3f& from, const Math::CVector3f& to,
                                const CColorf& fromColour, const CColorf& toColour)
{
    if (!mesh || !mesh->GetData())
        return;
    CMeshData& data = *mesh->GetData();
    const int n = data.GetVertexCount();
    // A line goes in whole or not at all, so a lone endpoint cannot upset the pairing of later
    // vertices.
    if (n + 2 > data.GetVertexCapacity())
        return;
    CVertexBuffer* positions = data.GetVertexBuffer(CMeshData::mPositionsBufferName);
    CVertexBuffer* colours = data.GetVertexBuffer(CMeshData::mColorsBufferName);
    WriteVertex(positions, colours, n, from, fromColour);
    WriteVertex(positions, colours, n + 1, to, toColour);
    data.SetVertexCount(n + 2);
}

void CDebugMeshFactory::AddBox(CMesh* mesh, const CAABB3D& box, const Math::CMatrix4f& matrix, const CColorf& colour)
{
    // Corners 0 to 3 go round the minZ face and 4 to 7 round the maxZ face in the same order,
    // which the edge table relies on.
    const Math::CVector3f corners[8] = {
        matrix.TransformPoint(Math::CVector3f(box.minX, box.minY, box.minZ)),
        matrix.TransformPoint(Math::CVector3f(box.maxX, box.minY, box.minZ)),
        matrix.TransformPoint(Math::CVector3f(box.maxX, box.maxY, box.minZ)),
        matrix.TransformPoint(Math::CVector3f(box.minX, box.maxY, box.minZ)),
        matrix.TransformPoint(Math::CVector3f(box.minX, box.minY, box.maxZ)),
        matrix.TransformPoint(Math::CVector3f(box.maxX, box.minY, box.maxZ)),
        matrix.TransformPoint(Math::CVector3f(box.maxX, box.maxY, box.maxZ)),
        matrix.TransformPoint(Math::CVector3f(box.minX, box.maxY, box.maxZ)),
    };
    // One loop per face, then four edges joining corner i to i + 4.
    static const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    // Edges do not share vertices, so a box takes 24; if room runs out, only its first edges are
    // added.
    for (const auto& edge : edges)
        AddLine(mesh, corners[edge[0]], corners[edge[1]], colour, colour);
}
