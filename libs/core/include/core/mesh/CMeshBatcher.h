#pragma once
// Appends one mesh's geometry, transformed into a common space, to another mesh, so that runs
// of small compatible meshes draw as one call.

#include "core/strings/CStringId.h"

class CMesh;
class CVertexBuffer;

namespace Math
{
class CMatrix4f;
}

class CMeshBatcher
{
public:
    struct SNamedVertexBuffer
    {
        CStringId name;
        const CVertexBuffer* buffer = nullptr;
    };

    // False, with the target untouched, when the source's vertices or indices do not fit.
    // Bone data and rest poses are never copied into a batch.
    static bool MergeMeshes(CMesh* source, CMesh* target, const Math::CMatrix4f* transform);

    // Copy count vertices to the target from vertex targetStart on, transforming them when a
    // matrix is given: as points, as renormalised normals, or as plain directions.
    static void CopyVertices(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                             const Math::CMatrix4f* matrix);
    static void CopyNormals(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                            const Math::CMatrix4f* matrix);
    static void CopyDirections(const CVertexBuffer* source, CVertexBuffer* target, int count, int targetStart,
                               const Math::CMatrix4f* matrix);
};
