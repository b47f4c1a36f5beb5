/*
 * Wraps the GL calls that compile, link and validate shaders, turning the GL status into a bool.
 * Compiling and a failed validation fetch the info log through the two log helpers, which clear
 * the caller's buffer before filling it.
 */
#include "core/gl/CShaderUtil.h"

#include "core/base/CLog.h"
#include "core/gl/qgl.h"
#include "core/strings/qvString.h"

namespace
{
const int COMPILE_LOG_SIZE = 2048;
const int VALIDATE_LOG_SIZE = 512;
} // namespace

bool CShaderUtil::CompileShader(unsigned int shader, const char* source)
{
    if (shader == 0 || source == nullptr)
        return false;
    // The null length array tells GL that the source ends at its zero byte.
    qglShaderSource(shader, 1, &source, nullptr);
    qglCompileShader(shader);
    char log[COMPILE_LOG_SIZE] = {};
    int length = 0;
    GetShaderInfoLog(shader, COMPILE_LOG_SIZE, &length, log);
    GLint status = 0;
    qglGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status != 0;
}

bool CShaderUtil::LinkProgram(unsigned int program)
{
    if (program == 0)
        return false;
    qglLinkProgram(program);
    GLint status = 0;
    qglGetProgramiv(program, GL_LINK_STATUS, &status);
    return status != 0;
}

bool CShaderUtil::ValidateProgram(unsigned int program)
{
    // Validation judges the program against the GL state of this moment, so the state for the draw
    // must be set first.
    qglValidateProgram(program);
    GLint status = 0;
    qglGetProgramiv(program, GL_VALIDATE_STATUS, &status);
    if (status != 0)
        return true;
    // Zeroed because GetProgramInfoLog returns without writing when there is no text, and the
    // buffer is printed either way.
    char log[VALIDATE_LOG_SIZE] = {};
    int length = 0;
    GetProgramInfoLog(program, VALIDATE_LOG_SIZE, &length, log);
    // Called before draws when asked for; a failure every frame is worth a debug line only.
    CLog::Debug("GL program %u did not validate: %s", program, log);
    return false;
}

void CShaderUtil::GetShaderInfoLog(unsigned int shader, int maxLength, int* length, char* log)
{
    GLint logLength = 0;
    qglGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // The GL length counts the terminating zero, so 1 means an empty log; length and log then stay
    // as the caller set them.
    if (logLength < 2 || maxLength <= 0)
        return;
    qvMemSet(log, 0, static_cast<unsigned long>(maxLength));
    // One byte stays 0, so the log is terminated even when the GL cuts it.
    qglGetShaderInfoLog(shader, maxLength - 1, length, log);
}

void CShaderUtil::GetProgramInfoLog(unsigned int program, int maxLength, int* length, char* log)
{
    GLint logLength = 0;
    qglGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 2 || maxLength <= 0)
        return;
    qvMemSet(log, 0, static_cast<unsigned long>(maxLength));
    qglGetProgramInfoLog(program, maxLength - 1, length, log);
}
