#pragma once
// The parameters of an orthographic or perspective projection with a screen roll; the owner
// sets them and the dirty flag, and the matrix is rebuilt on the next update.

#include "core/math/CMatrix4f.h"

class CCameraProjection
{
public:
    CCameraProjection() { matrix.Identity(); }

    // Rebuilds the matrix when dirty; the roll applies after the projection.
    void UpdateProjectionMatrix();

    Math::CMatrix4f matrix;
    float roll = 0.0f; // degrees
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    float nearZ = 0.0f;
    float farZ = 0.0f;
    bool dirty = false;
    bool perspective = false;
    float fovY = 0.0f; // degrees
    float aspect = 0.0f;
};
