#pragma once
// One GLSL shader of the shader system, made and deleted by the GL context over a handle that
// survives context loss.

class CShaderHandle;

class CShader
{
public:
    explicit CShader(CShaderHandle* handle) : handle(handle), compiled(false) {}

    CShaderHandle* GetHandle() const { return handle; }
    bool IsCompiled() const { return compiled; }

private:
    CShaderHandle* handle;
    bool compiled;
};
