/*
 * Rebuilds the projection matrix, perspective or orthographic, with a roll in degrees applied
 * after it, but only while it is marked dirty.
 */
#include "core/scene/CCameraProjection.h"

#include "core/math/CQuaternion.h"

void CCameraProjection::UpdateProjectionMatrix()
{
    if (!dirty)
        return;
    matrix.Identity();
    if (perspective)
        matrix.Perspective(fovY, aspect, nearZ, farZ);
    else
        matrix.Ortho(left, right, bottom, top, nearZ, farZ);
    Math::CMatrix4f rollMatrix;
    Math::CQuaternion(0.0f, 0.0f, roll * 3.1415927f / 180.0f).ToMatrix(rollMatrix);
    matrix *= rollMatrix;
    dirty = false;
}
