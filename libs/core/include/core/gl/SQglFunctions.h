/*
 * Holds one plain function pointer per GL entry point, so replacing GL means swapping a single
 * table pointer. A forwarder's call goes through the table Current() returns, which is Direct()
 * until Install() names another. A replacement table needs a callable pointer in every slot that
 * will be used, because a call through a null slot is undefined; copying Direct() and overwriting
 * a few slots keeps the rest working.
 */
#pragma once
// The table of GL entry points behind the qgl forwarders. By default it holds the GL library's
// own functions; installing another table (tests count or record the renderer's GL traffic
// that way) redirects every forwarder until the default is restored.

#include "core/gl/qgl.h"

// The slots have no default values, and an initialiser without member names fills them in
// declaration order. Neighbours of the same type, such as DeleteProgram and DeleteShader, could
// then change places without a compile error.
struct SQglFunctions
{
    void (*ActiveTexture)(GLenum texture);
    void (*AttachShader)(GLuint program, GLuint shader);
    // Takes effect only at the program's next link, so locations must be bound before LinkProgram.
    void (*BindAttribLocation)(GLuint program, GLuint index, const GLchar* name);
    void (*BindBuffer)(GLenum target, GLuint buffer);
    void (*BindTexture)(GLenum target, GLuint texture);
    void (*BlendFunc)(GLenum sfactor, GLenum dfactor);
    void (*Clear)(GLbitfield mask);
    void (*ClearColor)(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
    void (*ClearStencil)(GLint s);
    void (*ColorMask)(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
    void (*CompileShader)(GLuint shader);
    void (*CompressedTexImage2D)(GLenum target, GLint level, GLenum internalformat, GLsizei width, GLsizei height,
                                 GLint border, GLsizei imageSize, const void* data);
    GLuint (*CreateProgram)(void);
    GLuint (*CreateShader)(GLenum type);
    void (*CullFace)(GLenum mode);
    void (*DeleteProgram)(GLuint program);
    void (*DeleteShader)(GLuint shader);
    void (*DeleteTextures)(GLsizei n, const GLuint* textures);
    void (*DepthFunc)(GLenum func);
    void (*DepthMask)(GLboolean flag);
    void (*DetachShader)(GLuint program, GLuint shader);
    void (*Disable)(GLenum cap);
    void (*DisableVertexAttribArray)(GLuint index);
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count);
    void (*DrawElements)(GLenum mode, GLsizei count, GLenum type, const void* indices);
    void (*Enable)(GLenum cap);
    void (*EnableVertexAttribArray)(GLuint index);
    void (*GenerateMipmap)(GLenum target);
    void (*GenTextures)(GLsizei n, GLuint* textures);
    void (*GetIntegerv)(GLenum pname, GLint* data);
    void (*GetProgramiv)(GLuint program, GLenum pname, GLint* params);
    void (*GetProgramInfoLog)(GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
    void (*GetShaderiv)(GLuint shader, GLenum pname, GLint* params);
    void (*GetShaderInfoLog)(GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog);
    const GLubyte* (*GetString)(GLenum name);
    // Answers only for a successfully linked program; a new link may move locations, so they must
    // be queried again.
    GLint (*GetUniformLocation)(GLuint program, const GLchar* name);
    void (*LinkProgram)(GLuint program);
    // Alignment pads each pixel row: 5 RGB pixels of 3 bytes take 15 bytes at alignment 1 but 16
    // at GL's default of 4.
    void (*PixelStorei)(GLenum pname, GLint param);
    // Takes a size, not a second corner: the box from (10, 20) to (110, 70) is passed as 10, 20,
    // 100, 50.
    void (*Scissor)(GLint x, GLint y, GLsizei width, GLsizei height);
    void (*ShaderSource)(GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length);
    void (*StencilFunc)(GLenum func, GLint ref, GLuint mask);
    void (*StencilMask)(GLuint mask);
    void (*StencilOp)(GLenum fail, GLenum zfail, GLenum zpass);
    void (*TexImage2D)(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                       GLenum format, GLenum type, const void* pixels);
    void (*TexParameteri)(GLenum target, GLenum pname, GLint param);
    void (*TexSubImage2D)(GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                          GLenum format, GLenum type, const void* pixels);
    void (*Uniform1f)(GLint location, GLfloat v0);
    void (*Uniform1i)(GLint location, GLint v0);
    void (*Uniform3fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*Uniform4fv)(GLint location, GLsizei count, const GLfloat* value);
    void (*UniformMatrix4fv)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
    void (*UseProgram)(GLuint program);
    void (*ValidateProgram)(GLuint program);
    void (*VertexAttrib1fv)(GLuint index, const GLfloat* v);
    void (*VertexAttrib2fv)(GLuint index, const GLfloat* v);
    void (*VertexAttrib3fv)(GLuint index, const GLfloat* v);
    void (*VertexAttrib4fv)(GLuint index, const GLfloat* v);
    // While an array buffer is bound, pointer is a byte offset into it, and that buffer stays tied
    // to the attribute after another is bound.
    void (*VertexAttribPointer)(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                const void* pointer);
    void (*Viewport)(GLint x, GLint y, GLsizei width, GLsizei height);
    // The GL library's own entry points.
    static const SQglFunctions& Direct();
    // The table the forwarders call now.
    static const SQglFunctions& Current();
    // Redirects the forwarders to functions (kept by the caller while installed); null
    // restores the direct table.
    static void Install(const SQglFunctions* functions);
};
