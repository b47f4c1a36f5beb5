#pragma once
// One GLSL shader of the shader system, made and deleted by the GL context over a handle that
// survives context loss. After a loss the same object is compiled again into its new GL name.

class CShaderHandle;

class CShader
{
public:
    explicit CShader(CShaderHandle* handle) : handle(handle), compiled(false) {}

    // Compiles source into the GL shader the handle names now; the result is kept.
    bool Compile(const char* source);

    CShaderHandle* GetHandle() const { return handle; }
    bool IsCompiled() const { return compiled; }

private:
    CShaderHandle* handle;
    bool compiled;
};
