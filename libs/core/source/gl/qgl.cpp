/*
 * Routes GL calls through a replaceable table of function pointers. Each qgl function forwards its
 * arguments unchanged to its entry in the table that current points to. That is at first a table
 * of the platform's own gl functions, and Install swaps it for all later calls. The qgl functions
 * add no checks, state or error handling, so results and GL errors are those of the installed
 * table.
 */
#include "core/gl/qgl.h"

#include "core/gl/SQglFunctions.h"

namespace
{
// The initialisers are positional, so their order must match the member order of SQglFunctions
// exactly. Entries with the same signature, such as glCullFace and glDepthFunc, could trade places
// without a compile error, so a new function must go at the same position in both lists.
const SQglFunctions directFunctions = {
    glActiveTexture,
    glAttachShader,
    glBindAttribLocation,
    glBindBuffer,
    glBindTexture,
    glBlendFunc,
    glClear,
    glClearColor,
    glClearStencil,
    glColorMask,
    glCompileShader,
    glCompressedTexImage2D,
    glCreateProgram,
    glCreateShader,
    glCullFace,
    glDeleteProgram,
    glDeleteShader,
    glDeleteTextures,
    glDepthFunc,
    glDepthMask,
    glDetachShader,
    glDisable,
    glDisableVertexAttribArray,
    glDrawArrays,
    glDrawElements,
    glEnable,
    glEnableVertexAttribArray,
    glGenerateMipmap,
    glGenTextures,
    glGetIntegerv,
    glGetProgramiv,
    glGetProgramInfoLog,
    glGetShaderiv,
    glGetShaderInfoLog,
    glGetString,
    glGetUniformLocation,
    glLinkProgram,
    glPixelStorei,
    glScissor,
    glShaderSource,
    glStencilFunc,
    glStencilMask,
    glStencilOp,
    glTexImage2D,
    glTexParameteri,
    glTexSubImage2D,
    glUniform1f,
    glUniform1i,
    glUniform3fv,
    glUniform4fv,
    glUniformMatrix4fv,
    glUseProgram,
    glValidateProgram,
    glVertexAttrib1fv,
    glVertexAttrib2fv,
    glVertexAttrib3fv,
    glVertexAttrib4fv,
    glVertexAttribPointer,
    glViewport,
};

// Set from a constant address, so it is not null even for calls made by other static constructors.
// It is a plain, unsynchronised pointer, so Install must not run while another thread makes qgl
// calls.
const SQglFunctions* current = &directFunctions;
} // namespace

// Gives the platform's table whatever is installed, so a replacement can forward to the real GL
// without calling itself through qgl.
const SQglFunctions& SQglFunctions::Direct() { return directFunctions; }

// The reference is to the table installed at this moment; a later Install does not redirect it.
const SQglFunctions& SQglFunctions::Current() { return *current; }

// Keeps the pointer and makes no copy, so the table must outlive its installation, and each entry
// that gets called must be filled in. Null brings the platform's table back.
void SQglFunctions::Install(const SQglFunctions* functions)
{
    current = functions != nullptr ? functions : &directFunctions;
}

// C linkage leaves the names unmangled, so C code can link to them just as it does to the gl
// functions.
extern "C"
{
    void qglActiveTexture(GLenum texture) { current->ActiveTexture(texture); }

    void qglAttachShader(GLuint program, GLuint shader) { current->AttachShader(program, shader); }

    // GL applies the binding at the next link, so this must come before qglLinkProgram to have an
    // effect.
    void qglBindAttribLocation(GLuint program, GLuint index, const GLchar* name)
    {
        current->BindAttribLocation(program, index, name);
    }

    void qglBindBuffer(GLenum target, GLuint buffer) { current->BindBuffer(target, buffer); }

    void qglBindTexture(GLenum target, GLuint texture) { current->BindTexture(target, texture); }

    void qglBlendFunc(GLenum sfactor, GLenum dfactor) { current->BlendFunc(sfactor, dfactor); }

    void qglClear(GLbitfield mask) { current->Clear(mask); }

    void qglClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
    {
        current->ClearColor(red, green, blue, alpha);
    }

    void qglClearStencil(GLint s) { current->ClearStencil(s); }

    void qglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha)
    {
        current->ColorMask(red, green, blue, alpha);
    }

    void qglCompileShader(GLuint shader) { current->CompileShader(shader); }

    void qglCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                                 GLint border, GLsizei imageSize, const void* data)
    {
        current->CompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
    }

    GLuint qglCreateProgram(void) { return current->CreateProgram(); }

    GLuint qglCreateShader(GLenum type) { return current->CreateShader(type); }

    void qglCullFace(GLenum mode) { current->CullFace(mode); }

    void qglDeleteProgram(GLuint program) { current->DeleteProgram(program); }

    void qglDeleteShader(GLuint shader) { current->DeleteShader(shader); }

    void qglDeleteTextures(GLsizei n, const GLuint* textures) { current->DeleteTextures(n, textures); }

    void qglDepthFunc(GLenum func) { current->DepthFunc(func); }

    void qglDepthMask(GLboolean flag) { current->DepthMask(flag); }

    void qglDetachShader(GLuint program, GLuint shader) { current->DetachShader(program, shader); }

    void qglDisable(GLenum cap) { current->Disable(cap); }

    void qglDisableVertexAttribArray(GLuint index) { current->DisableVertexAttribArray(index); }

    void qglDrawArrays(GLenum mode, GLint first, GLsizei count) { current->DrawArrays(mode, first, count); }

    // With a buffer bound to GL_ELEMENT_ARRAY_BUFFER, indices is a byte offset into it and not an
    // address.
    void qglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        current->DrawElements(mode, count, type, indices);
    }

    void qglEnable(GLenum cap) { current->Enable(cap); }

    void qglEnableVertexAttribArray(GLuint index) { current->EnableVertexAttribArray(index); }

    void qglGenerateMipmap(GLenum target) { current->GenerateMipmap(target); }

    void qglGenTextures(GLsizei n, GLuint* textures) { current->GenTextures(n, textures); }

    void qglGetIntegerv(GLenum pname, GLint* data) { current->GetIntegerv(pname, data); }
    void qglGetProgramiv(GLuint program, GLenum pname, GLint* params) { current->GetProgramiv(program, pname, params); }

    void qglGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
    {
        current->GetProgramInfoLog(program, bufSize, length, infoLog);
    }

    void qglGetShaderiv(GLuint shader, GLenum pname, GLint* params) { current->GetShaderiv(shader, pname, params); }

    void qglGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog)
    {
        current->GetShaderInfoLog(shader, bufSize, length, infoLog);
    }

    const GLubyte* qglGetString(GLenum name) { return current->GetString(name); }

    // GL answers -1 for a name that is not an active uniform, and the glUniform calls ignore that
    // location, so it can be passed on as it is.
    GLint qglGetUniformLocation(GLuint program, const GLchar* name)
    {
        return current->GetUniformLocation(program, name);
    }

    void qglLinkProgram(GLuint program) { current->LinkProgram(program); }

    // GL_UNPACK_ALIGNMENT starts at 4, which makes GL expect 16 bytes for a row of five RGB
    // pixels; tightly packed 15-byte rows need it set to 1 before the upload.
    void qglPixelStorei(GLenum pname, GLint param) { current->PixelStorei(pname, param); }

    void qglScissor(GLint x, GLint y, GLsizei width, GLsizei height) { current->Scissor(x, y, width, height); }

    // GL copies the source text during the call, so the caller may free it afterwards.
    void qglShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length)
    {
        current->ShaderSource(shader, count, string, length);
    }

    void qglStencilFunc(GLenum func, GLint ref, GLuint mask) { current->StencilFunc(func, ref, mask); }

    void qglStencilMask(GLuint mask) { current->StencilMask(mask); }

    void qglStencilOp(GLenum fail, GLenum zfail, GLenum zpass) { current->StencilOp(fail, zfail, zpass); }

    void qglTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels)
    {
        current->TexImage2D(target, level, internalformat, width, height, border, format, type, pixels);
    }

    void qglTexParameteri(GLenum target, GLenum pname, GLint param) { current->TexParameteri(target, pname, param); }

    void qglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels)
    {
        current->TexSubImage2D(target, level, xoffset, yoffset, width, height, format, type, pixels);
    }

    // Acts on the program in use, so qglUseProgram must come first; the same holds for the other
    // uniform setters.
    void qglUniform1f(GLint location, GLfloat v0) { current->Uniform1f(location, v0); }

    void qglUniform1i(GLint location, GLint v0) { current->Uniform1i(location, v0); }

    void qglUniform3fv(GLint location, GLsizei count, const GLfloat* value)
    {
        current->Uniform3fv(location, count, value);
    }

    void qglUniform4fv(GLint location, GLsizei count, const GLfloat* value)
    {
        current->Uniform4fv(location, count, value);
    }

    // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so matrices meant for it must already be
    // laid out column by column.
    void qglUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
    {
        current->UniformMatrix4fv(location, count, transpose, value);
    }

    void qglUseProgram(GLuint program) { current->UseProgram(program); }

    void qglValidateProgram(GLuint program) { current->ValidateProgram(program); }

    void qglVertexAttrib1fv(GLuint index, const GLfloat* v) { current->VertexAttrib1fv(index, v); }

    void qglVertexAttrib2fv(GLuint index, const GLfloat* v) { current->VertexAttrib2fv(index, v); }

    void qglVertexAttrib3fv(GLuint index, const GLfloat* v) { current->VertexAttrib3fv(index, v); }

    void qglVertexAttrib4fv(GLuint index, const GLfloat* v) { current->VertexAttrib4fv(index, v); }

    // GL remembers the buffer bound to GL_ARRAY_BUFFER at the time of this call, and pointer is
    // then an offset into it. A stride of 0 means tightly packed: size 3 with GL_FLOAT steps 12
    // bytes.
    void qglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer)
    {
        current->VertexAttribPointer(index, size, type, normalized, stride, pointer);
    }

    void qglViewport(GLint x, GLint y, GLsizei width, GLsizei height) { current->Viewport(x, y, width, height); }
}
