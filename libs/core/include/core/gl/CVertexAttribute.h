#pragma once
// One vertex attribute a shader program binds: its GLSL name, the vertex buffer that feeds it,
// the constant it gets when the mesh has no such buffer, and its attribute location.

#include "core/mesh/CVertexAttributeValue.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class CVertexAttribute
{
public:
    CVertexAttribute(const char* name, const CStringId& input, const CVertexAttributeValue& defaultValue, int location)
        : name(name), input(input), defaultValue(defaultValue), location(location)
    {
    }

    CString name;
    CStringId input;
    CVertexAttributeValue defaultValue;
    int location;
};
