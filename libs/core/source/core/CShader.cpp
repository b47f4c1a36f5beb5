#include "core/CShader.h"

#include "core/CShaderHandle.h"
#include "core/CShaderUtil.h"

bool CShader::Compile(const char* source)
{
    compiled = CShaderUtil::CompileShader(handle->GetId(), source);
    return compiled;
}
