/*
 * Composes scale, then rotation, then translation into one matrix, overwriting out.
 */
#include "core/math/CTransformation.h"

#include "core/math/CMatrix4f.h"

void CTransformation::GetMatrix(Math::CMatrix4f& out) const
{
    rotation.ToMatrix(out);
    out.m[12] += translation.x;
    out.m[13] += translation.y;
    out.m[14] += translation.z;
    // Leaves column 3 alone, so the translation is not scaled.
    for (int i = 0; i < 3; ++i)
    {
        out.m[i] *= scale.x;
        out.m[4 + i] *= scale.y;
        out.m[8 + i] *= scale.z;
    }
}
