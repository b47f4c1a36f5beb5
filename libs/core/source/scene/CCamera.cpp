/*
 * Derives the camera's frustum from the given view followed by its projection.
 */
#include "core/scene/CCamera.h"

void CCamera::CalcFrustum(const Math::CMatrix4f& view)
{
    Math::CMatrix4f m = view;
    m *= projection;
    frustum.Calc(m);
}
