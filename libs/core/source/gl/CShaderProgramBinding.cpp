/*
 * Deletes the vertex attributes a shader program binding holds, and can fill one with a default
 * set of six at locations 0 to 5.
 */
#include "core/gl/CShaderProgramBinding.h"

#include "core/gl/CVertexAttribute.h"

CShaderProgramBinding::~CShaderProgramBinding()
{
    // Attributes handed to Add must come from new and belong to this binding alone, since each is
    // deleted here.
    for (CVertexAttribute* attribute : attributes)
        delete attribute;
}

void CShaderProgramBinding::AddStandardAttributes()
{
    using Math::CVector4f;
    Add(new CVertexAttribute("a_position", "Positions", CVertexAttributeValue(CVector4f(0, 0, 0, 0), 3), 0));
    Add(new CVertexAttribute("a_normal", "Normals", CVertexAttributeValue(CVector4f(0, 0, 1, 0), 3), 1));
    Add(new CVertexAttribute("a_color", "Colors", CVertexAttributeValue(CVector4f(1, 1, 1, 1), 4), 2));
    Add(new CVertexAttribute("a_texCoord", "UVs", CVertexAttributeValue(CVector4f(0, 0, 0, 0), 2), 3));
    Add(new CVertexAttribute("a_boneWeights", "BoneWeights", CVertexAttributeValue(CVector4f(0, 0, 0, 0), 2), 4));
    Add(new CVertexAttribute("a_boneIndices", "BoneIndices", CVertexAttributeValue(CVector4f(0, 0, 0, 0), 2), 5));
}
