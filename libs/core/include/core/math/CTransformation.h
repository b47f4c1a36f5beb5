#pragma once
// The local placement of a scene object or camera: translation after rotation after scale.

#include "core/math/CQuaternion.h"
#include "core/math/CVector3f.h"

namespace Math
{
class CMatrix4f;
}

class CTransformation
{
public:
    CTransformation() : translation(0.0f, 0.0f, 0.0f), scale(1.0f, 1.0f, 1.0f), rotation(), changed(false) {}

    // translation x rotation x scale, for column vectors.
    void GetMatrix(Math::CMatrix4f& out) const;

    Math::CVector3f translation;
    Math::CVector3f scale;
    Math::CQuaternion rotation;
    // Set by every writer; the scene-object update tests and clears it.
    bool changed;
};
