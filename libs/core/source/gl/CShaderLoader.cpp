/*
 * Reads a shader file, strips carriage returns and hands the text to CShader::Compile, logging a
 * missing file or the compiler's message.
 */
#include "core/gl/CShaderLoader.h"

#include "core/base/CLog.h"
#include "core/gl/CShader.h"
#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderUtil.h"
#include "core/io/CFileData.h"

namespace
{
const int COMPILE_LOG_SIZE = 2048;
}

bool CShaderLoader::LoadAndCompileShader(CShader* shader, const char* path)
{
    if (shader == nullptr)
        return false;
    CFileData file(path, true);
    if (!file.IsLoaded() || file.GetData() == nullptr)
    {
        CLog::Error("Shader file %s is missing or empty", path != nullptr ? path : "(null)");
        // Going through Compile overwrites the result left by an earlier load.
        shader->Compile(nullptr);
        return false;
    }
    const unsigned int size = file.GetSize();
    const unsigned char* bytes = file.GetData();
    // One zeroed byte more than the file ends the text; dropping '\r' just shortens it, so
    // "a\r\nb" becomes 3 characters and a terminator.
    char* source = new char[size + 1]();
    unsigned int length = 0;
    for (unsigned int i = 0; i < size; ++i)
    {
        if (bytes[i] != '\r')
            source[length++] = static_cast<char>(bytes[i]);
    }
    const bool compiled = shader->Compile(source);
    delete[] source;
    if (!compiled)
    {
        char log[COMPILE_LOG_SIZE] = {};
        int logLength = 0;
        const unsigned int name = shader->GetHandle()->GetId();
        // Without a GL name the log stays empty.
        if (name != 0)
            CShaderUtil::GetShaderInfoLog(name, COMPILE_LOG_SIZE, &logLength, log);
        CLog::Error("Shader file %s did not compile: %s", path, log);
    }
    return compiled;
}
