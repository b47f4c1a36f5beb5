/*
 * Declares the GL calls for shaders, textures, render state and draws as plain C functions over
 * GL's own types. No state is declared here: what a call acts on is the GL context current on the
 * calling thread, so bindings and masks persist between calls. A program is built by compiling
 * shaders, attaching them and linking, and it must be in use before its uniforms are set.
 */
#pragma once
// The engine's only way into OpenGL ES 2.0: one forwarder per entry point, named after it,
// passing its arguments unchanged. Keeping every call behind these names lets a test or a tool
// put a recording table in between (see SQglFunctions).

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// C linkage keeps the names unmangled, so these functions cannot be overloaded.
extern "C"
{
    void qglActiveTexture(GLenum texture);
    void qglAttachShader(GLuint program, GLuint shader);
    // Takes effect at the next qglLinkProgram; a program already linked keeps its old locations
    // until then.
    void qglBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
    void qglBindBuffer(GLenum target, GLuint buffer);
    void qglBindTexture(GLenum target, GLuint texture);
    void qglBlendFunc(GLenum sfactor, GLenum dfactor);
    // Obeys the scissor box and the write masks: with qglDepthMask(GL_FALSE) still set, the depth
    // buffer is not cleared.
    void qglClear(GLbitfield mask);
    void qglClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    void qglClearStencil(GLint s);
    void qglColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
    void qglCompileShader(GLuint shader);
    // imageSize must match the format's block count: a 10 x 10 ETC1 picture takes 3 x 3 blocks of
    // 8 bytes, so 72.
    void qglCompressedTexImage2D(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                                 GLint border, GLsizei imageSize, const void* data);
    GLuint qglCreateProgram(void);
    GLuint qglCreateShader(GLenum type);
    void qglCullFace(GLenum mode);
    void qglDeleteProgram(GLuint program);
    // A shader still attached to a program is only marked, and goes once it is detached.
    void qglDeleteShader(GLuint shader);
    void qglDeleteTextures(GLsizei n, const GLuint* textures);
    void qglDepthFunc(GLenum func);
    void qglDepthMask(GLboolean flag);
    void qglDetachShader(GLuint program, GLuint shader);
    void qglDisable(GLenum cap);
    void qglDisableVertexAttribArray(GLuint index);
    void qglDrawArrays(GLenum mode, GLint first, GLsizei count);
    // With an element buffer bound, indices is a byte offset into it, otherwise a client memory
    // address.
    void qglDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);
    void qglEnable(GLenum cap);
    void qglEnableVertexAttribArray(GLuint index);
    void qglGenerateMipmap(GLenum target);
    void qglGenTextures(GLsizei n, GLuint* textures);
    void qglGetIntegerv(GLenum pname, GLint* data);
    void qglGetProgramiv(GLuint program, GLenum pname, GLint* params);
    void qglGetProgramInfoLog(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
    void qglGetShaderiv(GLuint shader, GLenum pname, GLint* params);
    void qglGetShaderInfoLog(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
    const GLubyte* qglGetString(GLenum name);
    // Gives -1 for a name that is not an active uniform; the qglUniform calls silently ignore that
    // location.
    GLint qglGetUniformLocation(GLuint program, const GLchar* name);
    void qglLinkProgram(GLuint program);
    // The default unpack alignment is 4: RGB888 rows 3 pixels wide hold 9 bytes but are read 12
    // apart unless it is set to 1.
    void qglPixelStorei(GLenum pname, GLint param);
    void qglScissor(GLint x, GLint y, GLsizei width, GLsizei height);
    void qglShaderSource(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length);
    void qglStencilFunc(GLenum func, GLint ref, GLuint mask);
    void qglStencilMask(GLuint mask);
    void qglStencilOp(GLenum fail, GLenum zfail, GLenum zpass);
    void qglTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels);
    void qglTexParameteri(GLenum target, GLenum pname, GLint param);
    void qglTexSubImage2D(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels);
    void qglUniform1f(GLint location, GLfloat v0);
    void qglUniform1i(GLint location, GLint v0);
    void qglUniform3fv(GLint location, GLsizei count, const GLfloat* value);
    void qglUniform4fv(GLint location, GLsizei count, const GLfloat* value);
    // ES 2.0 accepts only GL_FALSE for transpose, so matrices must arrive column by column.
    void qglUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
    void qglUseProgram(GLuint program);
    void qglValidateProgram(GLuint program);
    void qglVertexAttrib1fv(GLuint index, const GLfloat* v);
    void qglVertexAttrib2fv(GLuint index, const GLfloat* v);
    void qglVertexAttrib3fv(GLuint index, const GLfloat* v);
    void qglVertexAttrib4fv(GLuint index, const GLfloat* v);
    void qglVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer);
    void qglViewport(GLint x, GLint y, GLsizei width, GLsizei height);
}
