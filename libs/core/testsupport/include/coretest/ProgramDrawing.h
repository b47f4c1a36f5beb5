/*
 * Clears the framebuffer to transparent black, then asks the program which attributes and uniforms
 * it has and sets those before drawing. A GL context must be current unless the calls are only
 * recorded. Blending stays off afterwards, and the texture keeps the filters and wrap modes set
 * here.
 */
#pragma once
// Draws one quad over the whole framebuffer with a program of the shader registry, feeding its
// attributes and uniforms by hand as the renderer would: positions and texture coordinates from
// arrays, the colour as a constant vertex colour and as the material colour.

#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/CVertexAttribute.h"
#include "core/gl/qgl.h"

#include <array>

typedef std::array<float, 4> SColour;

inline void DrawProgramQuad(const CDefaultShaderProgram& program, unsigned int texture, const SColour& colour,
                            GLint minFilter = GL_NEAREST)
{
    // With the identity matrix these are clip-space corners, in strip order: bottom left, bottom
    // right, top left, top right. Texture coordinate (0, 0) falls on the bottom left, so the
    // texture's first row is drawn at the bottom.
    static const float positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    static const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
    static const float identity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    qglDisable(GL_BLEND);
    qglClearColor(0, 0, 0, 0);
    qglClear(GL_COLOR_BUFFER_BIT);
    program.Bind();
    for (const CVertexAttribute* attribute : program.GetAttributes())
    {
        const GLuint location = static_cast<GLuint>(attribute->location);
        if (attribute->input == CStringId("Positions") || attribute->input == CStringId("UVs"))
        {
            qglEnableVertexAttribArray(location);
            // The pointer is an address in client memory, so no buffer may be bound to
            // GL_ARRAY_BUFFER, or GL would take it as an offset into that buffer.
            qglVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 0,
                                   attribute->input == CStringId("UVs") ? uvs : positions);
        }
        else if (attribute->input == CStringId("Colors"))
        {
            // The constant value counts only while the attribute's array is disabled.
            qglDisableVertexAttribArray(location);
            qglVertexAttrib4fv(location, colour.data());
        }
        else
        {
            qglDisableVertexAttribArray(location);
            const Math::CVector4f& value = attribute->defaultValue.value;
            const float values[] = {value.x, value.y, value.z, value.w};
            qglVertexAttrib4fv(location, values);
        }
    }
    const int matrix = program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_MODEL_VIEW_PROJECTION_MATRIX);
    // A location of -1 means the program has no such active uniform.
    if (matrix != -1)
        qglUniformMatrix4fv(matrix, 1, GL_FALSE, identity);
    const int colour4 = program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_COLOR4);
    if (colour4 != -1)
        qglUniform4fv(colour4, 1, colour.data());
    const int sampler = program.GetUniformLocation(CDefaultShaderProgram::UNIFORM_TEXTURE);
    if (sampler != -1)
    {
        qglActiveTexture(GL_TEXTURE0);
        qglBindTexture(GL_TEXTURE_2D, texture);
        // GL's initial minifying filter needs mipmaps, and a texture without them would sample as
        // black. Clamping is what OpenGL ES 2.0 requires for sizes that aren't powers of two.
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        qglTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A sampler takes the number of the texture unit, not the texture's name.
        qglUniform1i(sampler, 0);
    }
    qglDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Arrays left enabled would be read by the next draw, even one by a program that doesn't set
    // them.
    for (const CVertexAttribute* attribute : program.GetAttributes())
        qglDisableVertexAttribArray(static_cast<GLuint>(attribute->location));
    program.UnBind();
}
