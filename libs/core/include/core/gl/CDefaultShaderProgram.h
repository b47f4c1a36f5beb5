#pragma once
// A linked shader program as the renderer uses it: the locations of the engine's fixed set of
// uniforms and lights, looked up at every link, and the vertex attributes it binds.

#include "core/containers/CStaticArray.h"
#include "core/containers/CVector.h"
#include "core/gl/CShaderProgram.h"

class CShaderProgramBinding;
class CVertexAttribute;

class CDefaultShaderProgram
{
public:
    enum EUniform
    {
        UNIFORM_TIME = 0,
        UNIFORM_MODEL_VIEW_MATRIX = 1,
        UNIFORM_PROJECTION_MATRIX = 2,
        UNIFORM_MODEL_VIEW_PROJECTION_MATRIX = 3,
        UNIFORM_BONE_MATRICES = 4,
        UNIFORM_TEXTURE = 5,
        UNIFORM_TEXTURE1 = 6,
        UNIFORM_TEXTURE2 = 7,
        UNIFORM_TEXTURE3 = 8,
        UNIFORM_MATERIAL_AMBIENT = 9,
        UNIFORM_MATERIAL_DIFFUSE = 10,
        UNIFORM_MATERIAL_SPECULAR = 11,
        UNIFORM_MATERIAL_EMISSIVE = 12,
        UNIFORM_MATERIAL_SHININESS = 13,
        UNIFORM_NUM_LIGHTS = 14,
        UNIFORM_COLOR4 = 15,
        UNIFORM_COLOR3 = 16,
        UNIFORM_DIMMING = 17,
        NUM_UNIFORMS = 18,
    };

    enum ELightUniform
    {
        LIGHT_AMBIENT = 0,
        LIGHT_DIFFUSE = 1,
        LIGHT_SPECULAR = 2,
        LIGHT_DIRECTION = 3,
        LIGHT_POSITION = 4,
        LIGHT_ATTENUATION_FACTORS = 5,
        NUM_LIGHT_UNIFORMS = 6,
    };

    static constexpr int MAX_LIGHTS = 8;

    // Attaches the shaders and binds the attributes; linking is left to the caller.
    CDefaultShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertex, CShaderHandle* fragment,
                          const CShaderProgramBinding& binding);
    ~CDefaultShaderProgram();
    CDefaultShaderProgram(const CDefaultShaderProgram&) = delete;
    CDefaultShaderProgram& operator=(const CDefaultShaderProgram&) = delete;

    void SetShaderBindings(const CShaderProgramBinding& binding);
    void AddAttribute(const CVertexAttribute& attribute);
    // Points the program at other shaders and attributes; it is unlinked until linked again.
    void Recreate(CShaderHandle* vertex, CShaderHandle* fragment, const CShaderProgramBinding& binding);

    // Binds the attribute locations again, links, and reads every uniform location anew.
    bool Link();
    void Unlink() { linked = false; }

    bool IsLinked() const { return linked; }
    // -1 when the program has no such uniform.
    int GetUniformLocation(EUniform uniform) const { return uniformLocations[uniform]; }
    int GetLightUniformLocation(int light, ELightUniform uniform) const
    {
        return lightUniformLocations[light * NUM_LIGHT_UNIFORMS + uniform];
    }
    const CVector<CVertexAttribute*>& GetAttributes() const { return attributes; }

    CShaderProgram& GetProgram() { return program; }
    const CShaderProgram& GetProgram() const { return program; }
    unsigned int GetProgramId() const { return program.GetProgramId(); }
    void Bind() const { program.Bind(); }
    void UnBind() const { program.UnBind(); }

    static const char* GetUniformName(EUniform uniform);

private:
    void ClearAttributes();
    void ClearLocations();

    CShaderProgram program;
    CStaticArray<int, MAX_LIGHTS * NUM_LIGHT_UNIFORMS> lightUniformLocations;
    CStaticArray<int, NUM_UNIFORMS> uniformLocations;
    CVector<CVertexAttribute*> attributes;
    bool linked;
};
