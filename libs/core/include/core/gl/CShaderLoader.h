#pragma once
// Reads a GLSL source file and compiles it into a shader.

class CShader;

class CShaderLoader
{
public:
    // False, logged, for a missing or empty file or a compile error. Carriage returns are
    // dropped, so files with Windows line ends compile as plain ones do.
    static bool LoadAndCompileShader(CShader* shader, const char* path);
};
