#pragma once
// Keeps every shader file and every named program of the shader system, with what is needed to
// build them again after a loss of the GL context: the source paths and attribute bindings.
// A shader file named by several programs is compiled once and shared.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

class COglContext;
class CDefaultShaderProgram;
class CShader;
class CShaderProgramBinding;

class CShaderManager
{
public:
    class CShaderFile
    {
    public:
        // Asks the context for a shader of that type and compiles the file into it at once.
        CShaderFile(COglContext* context, const char* path, unsigned int type, const CStringId& id);
        ~CShaderFile();
        CShaderFile(const CShaderFile&) = delete;
        CShaderFile& operator=(const CShaderFile&) = delete;

        bool Reload();

        const CStringId& GetId() const { return id; }
        const char* GetPath() const { return path.Get(); }
        CShader* GetShader() const { return shader; }

    private:
        COglContext* context;
        CStringId id;
        CString path;
        CShader* shader;
    };

    class CShaderProgramFile
    {
    public:
        // Asks the context for a program handle, builds the program over both shaders and the
        // binding, and links it.
        CShaderProgramFile(COglContext* context, const CStringId& name, CShaderFile* vertexShaderFile,
                           CShaderFile* fragmentShaderFile, const CShaderProgramBinding& binding);
        ~CShaderProgramFile();
        CShaderProgramFile(const CShaderProgramFile&) = delete;
        CShaderProgramFile& operator=(const CShaderProgramFile&) = delete;

        // Points the program at other shaders and attributes and links it again.
        void Recreate(CShaderFile* vertexShaderFile, CShaderFile* fragmentShaderFile,
                      const CShaderProgramBinding& binding);
        bool Link();

        const CStringId& GetName() const { return name; }
        CDefaultShaderProgram* GetProgram() const { return program; }
        CShaderFile* GetVertexShaderFile() const { return vertexShaderFile; }
        CShaderFile* GetFragmentShaderFile() const { return fragmentShaderFile; }

    private:
        COglContext* context;
        CShaderFile* vertexShaderFile;
        CShaderFile* fragmentShaderFile;
        CDefaultShaderProgram* program;
        CStringId name;
    };

    explicit CShaderManager(COglContext* context);
    // Programs first, then the shaders they use.
    ~CShaderManager();
    CShaderManager(const CShaderManager&) = delete;
    CShaderManager& operator=(const CShaderManager&) = delete;

    CShaderFile* LoadShader(const char* path, unsigned int type, const CStringId& id);
    // A name that exists keeps its program object, re-targeted and linked again, so materials
    // that hold it stay valid.
    void AddShaderProgram(const CStringId& name, const char* vertexPath, const char* fragmentPath,
                          const CShaderProgramBinding& binding);
    CDefaultShaderProgram* GetShaderProgram(const CStringId& name) const;

    // Before the GL context's names are deleted: detaches and unlinks every program.
    void Release();
    // After the names were recreated: recompiles every file, attaches and relinks.
    void Reload();
    void Link();

    int GetNumShaderFiles() const { return shaderFiles.GetSize(); }
    int GetNumShaderPrograms() const { return programFiles.GetSize(); }
    const CShaderProgramFile& GetShaderProgramFile(int index) const { return *programFiles[index]; }

private:
    COglContext* context;
    CVector<CShaderFile*> shaderFiles;
    CVector<CShaderProgramFile*> programFiles;
};
