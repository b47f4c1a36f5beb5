/*
 * Puts a table of GL functions in place whose entries note a call in the live recorder and then
 * hand it to the direct functions if that recorder forwards. Without forwarding a replaced entry
 * does not reach GL, and the ones that have to answer make up a result from the recorder. The
 * entries find their recorder through one file-wide pointer, set by the constructor and cleared by
 * the destructor, so the lifetimes of two recorders must not overlap. Tests read the result
 * afterwards, for example by counting the calls of one function.
 */
#include "coretest/GLCallRecorder.h"

#include "core/gl/SQglFunctions.h"

namespace
{
// The entries dereference this unchecked, so the recording table may be installed only while it is
// set.
GLCallRecorder* active = nullptr;

// Forwarding goes through the direct table and not the installed one: while a recorder lives, the
// installed table is the recording one, and an entry would call itself without end.
const SQglFunctions& Gl() { return SQglFunctions::Direct(); }

// Notes the call first and then tells the entry whether to carry it out, so a call is on record
// before GL sees it.
template <typename... TArgs>
bool Record(const char* function, TArgs... args)
{
    active->Record(GLCallRecorder::Call(function, args...));
    return active->IsForwarding();
}

SQglFunctions MakeRecordingTable()
{
    // Starting from a copy means that an entry not replaced below still goes straight to GL,
    // unrecorded, even when the recorder does not forward.
    SQglFunctions table = SQglFunctions::Direct();
    // The lambdas capture nothing; what they need comes from the file's own globals.
    table.Enable = [](GLenum cap)
    {
        if (Record("glEnable", cap))
            Gl().Enable(cap);
    };
    table.Disable = [](GLenum cap)
    {
        if (Record("glDisable", cap))
            Gl().Disable(cap);
    };
    table.BlendFunc = [](GLenum s, GLenum d)
    {
        if (Record("glBlendFunc", s, d))
            Gl().BlendFunc(s, d);
    };
    table.ColorMask = [](GLboolean r, GLboolean g, GLboolean b, GLboolean a)
    {
        if (Record("glColorMask", r, g, b, a))
            Gl().ColorMask(r, g, b, a);
    };
    table.CullFace = [](GLenum mode)
    {
        if (Record("glCullFace", mode))
            Gl().CullFace(mode);
    };
    table.DepthFunc = [](GLenum f)
    {
        if (Record("glDepthFunc", f))
            Gl().DepthFunc(f);
    };
    table.DepthMask = [](GLboolean on)
    {
        if (Record("glDepthMask", on))
            Gl().DepthMask(on);
    };
    table.Scissor = [](GLint x, GLint y, GLsizei w, GLsizei h)
    {
        if (Record("glScissor", x, y, w, h))
            Gl().Scissor(x, y, w, h);
    };
    table.StencilFunc = [](GLenum f, GLint r, GLuint m)
    {
        if (Record("glStencilFunc", f, r, m))
            Gl().StencilFunc(f, r, m);
    };
    table.StencilMask = [](GLuint m)
    {
        if (Record("glStencilMask", m))
            Gl().StencilMask(m);
    };
    table.StencilOp = [](GLenum f, GLenum df, GLenum p)
    {
        if (Record("glStencilOp", f, df, p))
            Gl().StencilOp(f, df, p);
    };
    table.UseProgram = [](GLuint program)
    {
        if (Record("glUseProgram", program))
            Gl().UseProgram(program);
    };
    table.EnableVertexAttribArray = [](GLuint i)
    {
        if (Record("glEnableVertexAttribArray", i))
            Gl().EnableVertexAttribArray(i);
    };
    table.DisableVertexAttribArray = [](GLuint i)
    {
        if (Record("glDisableVertexAttribArray", i))
            Gl().DisableVertexAttribArray(i);
    };
    // The pointer is noted as well: with a buffer bound to GL_ARRAY_BUFFER it is a byte offset
    // into that buffer, not an address.
    table.VertexAttribPointer = [](GLuint i, GLint size, GLenum type, GLboolean n, GLsizei stride, const void* p)
    {
        if (Record("glVertexAttribPointer", i, size, type, n, stride, p))
            Gl().VertexAttribPointer(i, size, type, n, stride, p);
    };
    table.BindBuffer = [](GLenum target, GLuint name)
    {
        if (Record("glBindBuffer", target, name))
            Gl().BindBuffer(target, name);
    };
    table.BindTexture = [](GLenum target, GLuint name)
    {
        if (Record("glBindTexture", target, name))
            Gl().BindTexture(target, name);
    };
    table.PixelStorei = [](GLenum p, GLint v)
    {
        if (Record("glPixelStorei", p, v))
            Gl().PixelStorei(p, v);
    };
    table.GenerateMipmap = [](GLenum target)
    {
        if (Record("glGenerateMipmap", target))
            Gl().GenerateMipmap(target);
    };
    // The pixel pointer is passed on but not noted, so the record does not show whether the call
    // brought data or null.
    table.TexImage2D = [](GLenum target, GLint level, GLint internal, GLsizei w, GLsizei h, GLint border, GLenum format,
                          GLenum type, const void* pixels)
    {
        if (Record("glTexImage2D", target, level, internal, w, h, border, format, type))
            Gl().TexImage2D(target, level, internal, w, h, border, format, type, pixels);
    };
    table.TexSubImage2D = [](GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,
                             GLenum type, const void* pixels)
    {
        if (Record("glTexSubImage2D", target, level, x, y, w, h, format, type))
            Gl().TexSubImage2D(target, level, x, y, w, h, format, type, pixels);
    };
    // The byte size is noted, the data pointer is not.
    table.CompressedTexImage2D = [](GLenum target, GLint level, GLenum format, GLsizei w, GLsizei h, GLint border,
                                    GLsizei size, const void* data)
    {
        if (Record("glCompressedTexImage2D", target, level, format, w, h, border, size))
            Gl().CompressedTexImage2D(target, level, format, w, h, border, size, data);
    };
    table.GenTextures = [](GLsizei n, GLuint* names)
    {
        // Only the count is noted, since the names do not exist yet at this point.
        if (Record("glGenTextures", n))
        {
            Gl().GenTextures(n, names);
            return;
        }
        // The caller goes on to use the names, so the array has to be filled without GL too. A
        // count of zero leaves it untouched.
        for (GLsizei i = 0; i < n; ++i)
            names[i] = active->NextName();
    };
    table.DeleteTextures = [](GLsizei n, const GLuint* names)
    {
        // Only the first name is noted: deleting the textures 5, 6 and 7 notes the count 3 and the
        // name 5. With a count of zero the array is not read and 0 is noted. GL still gets the
        // whole array.
        if (Record("glDeleteTextures", n, n > 0 ? names[0] : 0))
            Gl().DeleteTextures(n, names);
    };
    // A made-up name is taken only when the call is not forwarded. Textures, shaders and programs
    // draw theirs from the same NextName.
    table.CreateShader = [](GLenum type) -> GLuint
    { return Record("glCreateShader", type) ? Gl().CreateShader(type) : active->NextName(); };
    table.DeleteShader = [](GLuint name)
    {
        if (Record("glDeleteShader", name))
            Gl().DeleteShader(name);
    };
    table.CreateProgram = []() -> GLuint
    { return Record("glCreateProgram") ? Gl().CreateProgram() : active->NextName(); };
    table.DeleteProgram = [](GLuint name)
    {
        if (Record("glDeleteProgram", name))
            Gl().DeleteProgram(name);
    };
    table.Clear = [](GLbitfield mask)
    {
        if (Record("glClear", mask))
            Gl().Clear(mask);
    };
    table.Viewport = [](GLint x, GLint y, GLsizei w, GLsizei h)
    {
        if (Record("glViewport", x, y, w, h))
            Gl().Viewport(x, y, w, h);
    };
    table.DrawArrays = [](GLenum mode, GLint first, GLsizei count)
    {
        if (Record("glDrawArrays", mode, first, count))
            Gl().DrawArrays(mode, first, count);
    };
    // The index pointer or offset is left out of the record, so two draws that differ only in it
    // look alike there.
    table.DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        if (Record("glDrawElements", mode, count, type))
            Gl().DrawElements(mode, count, type, indices);
    };
    // Queries are not recorded. Without forwarding only GL_MAX_TEXTURE_SIZE is answered, and only
    // if the recorder has a limit above zero; otherwise the caller's variable keeps its old value
    // and must have been set beforehand.
    table.GetIntegerv = [](GLenum pname, GLint* data)
    {
        if (active->IsForwarding())
            Gl().GetIntegerv(pname, data);
        else if (pname == GL_MAX_TEXTURE_SIZE && active->MaxTextureSize() > 0)
            *data = active->MaxTextureSize();
    };
    table.GetString = [](GLenum name) -> const GLubyte*
    {
        if (active->IsForwarding())
            return Gl().GetString(name);
        // Without forwarding a query for anything but the extensions gives null, so code under
        // test that asks for the version or the renderer has to cope with that.
        return name == GL_EXTENSIONS ? reinterpret_cast<const GLubyte*>(active->Extensions()) : nullptr;
    };
    return table;
}

// A static object, so the pointer given to Install stays valid however often recorders come and
// go.
const SQglFunctions recordingTable = MakeRecordingTable();
} // namespace

GLCallRecorder::GLCallRecorder(bool forwardToGl) : forward(forwardToGl)
{
    // Set before the table is installed, so that no entry can run while the pointer is null.
    active = this;
    SQglFunctions::Install(&recordingTable);
}

GLCallRecorder::~GLCallRecorder()
{
    // The reverse order of the constructor: the table goes out first, because an entry called
    // after the pointer is cleared would dereference null.
    SQglFunctions::Install(nullptr);
    active = nullptr;
}

GLCallRecorder* GLCallRecorder::Active() { return active; }

int GLCallRecorder::Count(const char* function) const
{
    // The parenthesis closes the name, so counting "glEnable" does not also count
    // "glEnableVertexAttribArray". This relies on a noted call starting with its function name and
    // "(".
    const std::string prefix = std::string(function) + "(";
    int count = 0;
    for (const std::string& call : calls)
    {
        // A call text shorter than the prefix compares as unequal; it does not throw, because
        // position 0 is valid in any string.
        if (call.compare(0, prefix.size(), prefix) == 0)
            ++count;
    }
    return count;
}
