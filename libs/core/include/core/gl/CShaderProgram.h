#pragma once
// A GL program with its two shaders attached, all named through context handles so that the
// object outlives a loss of the GL context.

class CShaderHandle;
class CShaderProgramHandle;

class CShaderProgram
{
public:
    // Attaches both shaders at once.
    CShaderProgram(CShaderProgramHandle* program, CShaderHandle* vertexShader, CShaderHandle* fragmentShader);
    // Detaches both shaders; the program handle stays with its owner.
    ~CShaderProgram();
    CShaderProgram(const CShaderProgram&) = delete;
    CShaderProgram& operator=(const CShaderProgram&) = delete;

    void Attach();
    void Deattach();
    void SetShaders(CShaderHandle* vertex, CShaderHandle* fragment);

    unsigned int GetProgramId() const;
    void Bind() const;
    void UnBind() const;

    CShaderProgramHandle* GetHandle() const { return program; }
    CShaderHandle* GetVertexShader() const { return vertexShader; }
    CShaderHandle* GetFragmentShader() const { return fragmentShader; }

private:
    CShaderProgramHandle* program;
    CShaderHandle* vertexShader;
    CShaderHandle* fragmentShader;
};
