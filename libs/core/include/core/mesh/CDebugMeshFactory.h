#pragma once
// Writes coloured lines and box outlines into a line mesh, for debugging views.

#include "core/math/CColorf.h"
#include "core/math/CVector3f.h"

class CAABB3D;
class CMesh;

namespace Math
{
class CMatrix4f;
}

class CDebugMeshFactory
{
public:
    // Appends two vertices to the mesh data's "Positions" and "Colors"; nothing when they do not fit.
    static void AddLine(CMesh* mesh, const Math::CVector3f& from, const Math::CVector3f& to, const CColorf& fromColour,
                        const CColorf& toColour);
    // The twelve edges of the box, its corners transformed by matrix.
    static void AddBox(CMesh* mesh, const CAABB3D& box, const Math::CMatrix4f& matrix, const CColorf& colour);
};
