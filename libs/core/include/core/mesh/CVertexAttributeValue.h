#pragma once
// The constant value a shader attribute gets when the mesh has no buffer of that name.

#include "core/math/CVector4f.h"

class CVertexAttributeValue
{
public:
    CVertexAttributeValue(const Math::CVector4f& value, int size) : value(value), size(size) {}

    Math::CVector4f value;
    // How many of the four components are used, 1 to 4.
    int size;
};
