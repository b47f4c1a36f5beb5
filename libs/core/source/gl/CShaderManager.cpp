/*
 * Loads shader files, builds named programs from them and brings both back after a change of GL
 * context. Programs share shader files, which are found by a hash of their path and merely
 * borrowed by the programs. For a context change the order is Release,
 * COglContext::ReleaseResources, COglContext::RecreateResources and then Reload. A program that
 * fails to link stays registered, so GetShaderProgram can return one that is not linked.
 */
#include "core/gl/CShaderManager.h"

#include "core/base/CLog.h"
#include "core/gl/CDefaultShaderProgram.h"
#include "core/gl/COglContext.h"
#include "core/gl/CShader.h"
#include "core/gl/CShaderLoader.h"
#include "core/gl/CShaderProgramBinding.h"
#include "core/gl/CShaderUtil.h"
#include "core/gl/qgl.h"

namespace
{
const int LINK_LOG_SIZE = 2048;
}

CShaderManager::CShaderFile::CShaderFile(COglContext* context, const char* path, unsigned int type, const CStringId& id)
    : context(context), id(id), path(path), shader(context->CreateShader(type))
{
    // The result is not needed here: a shader that did not compile makes the later link fail,
    // which is logged.
    CShaderLoader::LoadAndCompileShader(shader, path);
}

CShaderManager::CShaderFile::~CShaderFile() { context->DeleteShader(shader); }

bool CShaderManager::CShaderFile::Reload() { return CShaderLoader::LoadAndCompileShader(shader, path.Get()); }

CShaderManager::CShaderProgramFile::CShaderProgramFile(COglContext* context, const CStringId& name,
                                                       CShaderFile* vertexShaderFile, CShaderFile* fragmentShaderFile,
                                                       const CShaderProgramBinding& binding)
    : context(context)
    , vertexShaderFile(vertexShaderFile)
    , fragmentShaderFile(fragmentShaderFile)
    , program(nullptr)
    , name(name)
{
    program =
        new CDefaultShaderProgram(context->CreateShaderProgramHandle(), vertexShaderFile->GetShader()->GetHandle(),
                                  fragmentShaderFile->GetShader()->GetHandle(), binding);
    Link();
}

CShaderManager::CShaderProgramFile::~CShaderProgramFile()
{
    // Fetched before the program goes, since the program does not own the handle; the context
    // frees it.
    CShaderProgramHandle* handle = program->GetProgram().GetHandle();
    // The program detaches its shaders while its GL name still exists.
    delete program;
    context->DeleteShaderProgramHandle(handle);
}

void CShaderManager::CShaderProgramFile::Recreate(CShaderFile* vertex, CShaderFile* fragment,
                                                  const CShaderProgramBinding& binding)
{
    vertexShaderFile = vertex;
    fragmentShaderFile = fragment;
    // The program object stays the same, so pointers handed out by GetShaderProgram remain valid.
    program->Recreate(vertex->GetShader()->GetHandle(), fragment->GetShader()->GetHandle(), binding);
    Link();
}

bool CShaderManager::CShaderProgramFile::Link()
{
    if (program->Link())
        return true;
    // The GL keeps the message of the last link until the next one.
    char log[LINK_LOG_SIZE] = {};
    int length = 0;
    const unsigned int programId = program->GetProgramId();
    if (programId != 0)
        CShaderUtil::GetProgramInfoLog(programId, LINK_LOG_SIZE, &length, log);
    CLog::Error("Shader program 0x%08X (%s, %s) did not link; nothing is drawn with it: %s", name.GetId(),
                vertexShaderFile->GetPath(), fragmentShaderFile->GetPath(), log);
    return false;
}

CShaderManager::CShaderManager(COglContext* context) : context(context) {}

CShaderManager::~CShaderManager()
{
    // Programs go first: their destructors ask the shader handles for names, and the shader files
    // take those handles with them.
    for (CShaderProgramFile* programFile : programFiles)
        delete programFile;
    for (CShaderFile* shaderFile : shaderFiles)
        delete shaderFile;
}

CShaderManager::CShaderFile* CShaderManager::LoadShader(const char* path, unsigned int type, const CStringId& id)
{
    for (CShaderFile* shaderFile : shaderFiles)
    {
        // The id alone decides; path and type of a repeated request are ignored, and the file is
        // not compiled again.
        if (shaderFile->GetId() == id)
            return shaderFile;
    }
    CShaderFile* shaderFile = new CShaderFile(context, path, type, id);
    shaderFiles.PushBack(shaderFile);
    return shaderFile;
}

void CShaderManager::AddShaderProgram(const CStringId& name, const char* vertexPath, const char* fragmentPath,
                                      const CShaderProgramBinding& binding)
{
    CShaderFile* vertex =
        LoadShader(vertexPath, GL_VERTEX_SHADER, CStringId::FromValue(CStringId::CalculateFNV(vertexPath)));
    CShaderFile* fragment =
        LoadShader(fragmentPath, GL_FRAGMENT_SHADER, CStringId::FromValue(CStringId::CalculateFNV(fragmentPath)));
    for (CShaderProgramFile* programFile : programFiles)
    {
        if (programFile->GetName() == name)
        {
            // A known name is rebuilt in place with the new shaders; the old shader files stay
            // loaded until the manager goes.
            programFile->Recreate(vertex, fragment, binding);
            return;
        }
    }
    programFiles.PushBack(new CShaderProgramFile(context, name, vertex, fragment, binding));
}

CDefaultShaderProgram* CShaderManager::GetShaderProgram(const CStringId& name) const
{
    for (CShaderProgramFile* programFile : programFiles)
    {
        if (programFile->GetName() == name)
            return programFile->GetProgram();
    }
    return nullptr;
}

void CShaderManager::Release()
{
    for (CShaderProgramFile* programFile : programFiles)
    {
        // Has to happen while the GL names exist, as detaching is skipped once they are 0.
        programFile->GetProgram()->GetProgram().Deattach();
        programFile->GetProgram()->Unlink();
    }
}

void CShaderManager::Reload()
{
    // Compiling reads the files again and comes first, since linking needs compiled shaders
    // attached to the program.
    for (CShaderFile* shaderFile : shaderFiles)
        shaderFile->Reload();
    // Expects Release to have run: GL reports an error when a shader is attached twice.
    for (CShaderProgramFile* programFile : programFiles)
        programFile->GetProgram()->GetProgram().Attach();
    Link();
}

void CShaderManager::Link()
{
    for (CShaderProgramFile* programFile : programFiles)
        programFile->Link();
}
