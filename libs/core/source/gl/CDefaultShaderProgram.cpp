/*
 * Keeps one GL program together with its attribute bindings and the locations of a fixed set of
 * uniforms. Setting bindings stores copies and passes them to GL, but they take effect at the next
 * Link, which binds them once more, links and then looks up the locations. A failed link leaves
 * the program marked as unlinked, and after Recreate the caller has to call Link before using it.
 */
#include "core/gl/CDefaultShaderProgram.h"

#include "core/gl/CShaderProgramBinding.h"
#include "core/gl/CShaderUtil.h"
#include "core/gl/CVertexAttribute.h"
#include "core/gl/qgl.h"
#include "core/strings/qvString.h"

namespace
{
// Indexed by EUniform, so the order has to match that enum.
const char* const UNIFORM_NAMES[CDefaultShaderProgram::NUM_UNIFORMS] = {
    "u_time",
    "u_modelViewMatrix",
    "u_projectionMatrix",
    "u_modelViewProjectionMatrix",
    "u_boneMatrices",
    "u_texture",
    "u_texture1",
    "u_texture2",
    "u_texture3",
    "u_materialAmbient",
    "u_materialDiffuse",
    "u_materialSpecular",
    "u_materialEmissive",
    "u_materialShininess",
    "u_numLights",
    "u_color4",
    "u_color3",
    "u_dimming",
};

const char* const LIGHT_UNIFORM_FORMATS[CDefaultShaderProgram::NUM_LIGHT_UNIFORMS] = {
    "u_lights[%d].ambient",   "u_lights[%d].diffuse",  "u_lights[%d].specular",
    "u_lights[%d].direction", "u_lights[%d].position", "u_lights[%d].attenuationFactors",
};
} // namespace

CDefaultShaderProgram::CDefaultShaderProgram(CShaderProgramHandle* programHandle, CShaderHandle* vertex,
                                             CShaderHandle* fragment, const CShaderProgramBinding& binding)
    : program(programHandle, vertex, fragment), linked(false)
{
    ClearLocations();
    SetShaderBindings(binding);
}

CDefaultShaderProgram::~CDefaultShaderProgram() { ClearAttributes(); }

const char* CDefaultShaderProgram::GetUniformName(EUniform uniform)
{
    return uniform >= 0 && uniform < NUM_UNIFORMS ? UNIFORM_NAMES[uniform] : "";
}

void CDefaultShaderProgram::ClearAttributes()
{
    for (CVertexAttribute* attribute : attributes)
        delete attribute;
    attributes.Clear();
}

void CDefaultShaderProgram::ClearLocations()
{
    for (int& location : lightUniformLocations)
        location = -1;
    for (int& location : uniformLocations)
        location = -1;
}

void CDefaultShaderProgram::SetShaderBindings(const CShaderProgramBinding& binding)
{
    ClearAttributes();
    for (int i = 0; i < binding.GetNumAttributes(); ++i)
        AddAttribute(binding.GetAttribute(i));
}

void CDefaultShaderProgram::AddAttribute(const CVertexAttribute& attribute)
{
    const unsigned int name = program.GetProgramId();
    if (name != 0)
        qglBindAttribLocation(name, static_cast<GLuint>(attribute.location), attribute.name.Get());
    // The list owns this copy until ClearAttributes; Link needs it to bind the location again.
    attributes.PushBack(new CVertexAttribute(attribute));
}

void CDefaultShaderProgram::Recreate(CShaderHandle* vertex, CShaderHandle* fragment,
                                     const CShaderProgramBinding& binding)
{
    linked = false;
    program.SetShaders(vertex, fragment);
    SetShaderBindings(binding);
}

bool CDefaultShaderProgram::Link()
{
    linked = false;
    // A failed link must not leave old locations behind; GL ignores uniform writes to -1.
    ClearLocations();
    const unsigned int name = program.GetProgramId();
    for (const CVertexAttribute* attribute : attributes)
    {
        // The GL program may have been created anew since AddAttribute, and a new one knows no
        // bindings.
        if (name != 0)
            qglBindAttribLocation(name, static_cast<GLuint>(attribute->location), attribute->name.Get());
    }
    if (!CShaderUtil::LinkProgram(name))
        return false;
    for (int i = 0; i < NUM_UNIFORMS; ++i)
        uniformLocations[i] = qglGetUniformLocation(name, UNIFORM_NAMES[i]);
    char uniformName[64];
    for (int light = 0; light < MAX_LIGHTS; ++light)
    {
        for (int k = 0; k < NUM_LIGHT_UNIFORMS; ++k)
        {
            // The longest name with a one-digit light, u_lights[0].attenuationFactors, takes 30
            // characters and fits.
            const int result = GetSnprintf()(uniformName, sizeof(uniformName), LIGHT_UNIFORM_FORMATS[k], light);
            qvNullTerminateSnprintf(result, sizeof(uniformName), uniformName);
            // Locations lie light by light: with six uniforms per light, the direction (k = 3) of
            // light 1 is at 1 * 6 + 3 = 9.
            lightUniformLocations[light * NUM_LIGHT_UNIFORMS + k] = qglGetUniformLocation(name, uniformName);
        }
    }
    linked = true;
    return true;
}
