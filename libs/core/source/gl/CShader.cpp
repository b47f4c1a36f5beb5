/*
 * Compiles source into the handle's current GL shader and keeps the result.
 */
#include "core/gl/CShader.h"

#include "core/gl/CShaderHandle.h"
#include "core/gl/CShaderUtil.h"

bool CShader::Compile(const char* source)
{
    compiled = CShaderUtil::CompileShader(handle->GetId(), source);
    return compiled;
}
