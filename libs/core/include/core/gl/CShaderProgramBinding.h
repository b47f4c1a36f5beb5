#pragma once
// The vertex attributes of one shader program as the shaders list describes them; it owns
// them and the program keeps copies.

#include "core/containers/CVector.h"

class CVertexAttribute;

class CShaderProgramBinding
{
public:
    // The location every attribute array of the renderer's state cache must stay below.
    static constexpr int MAX_ATTRIBUTES = 8;

    CShaderProgramBinding() = default;
    ~CShaderProgramBinding();
    CShaderProgramBinding(const CShaderProgramBinding&) = delete;
    CShaderProgramBinding& operator=(const CShaderProgramBinding&) = delete;

    // Takes ownership.
    void Add(CVertexAttribute* attribute) { attributes.PushBack(attribute); }
    // The binding of a program that names no attributes: position, normal, colour, texture
    // coordinates and bone weights and indices at locations 0 to 5.
    void AddStandardAttributes();

    int GetNumAttributes() const { return attributes.GetSize(); }
    const CVertexAttribute& GetAttribute(int index) const { return *attributes[index]; }

private:
    CVector<CVertexAttribute*> attributes;
};
