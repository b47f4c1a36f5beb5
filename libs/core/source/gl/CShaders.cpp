/*
 * Resolves shader file names to paths and passes them to a shader manager it creates and deletes;
 * lookup, release and reload go straight to that manager. The locator is not owned and may be
 * null, in which case the names themselves serve as paths.
 */
#include "core/gl/CShaders.h"

#include "core/gl/CShaderManager.h"
#include "core/io/IFileLocator.h"
#include "core/strings/qvString.h"

CShaders::CShaders(COglContext* context, IFileLocator* locator) : manager(new CShaderManager(context)), locator(locator)
{
}

CShaders::~CShaders() { delete manager; }

void CShaders::Add(const CStringId& name, const char* vertexShaderFile, const char* fragmentShaderFile,
                   const CShaderProgramBinding& binding)
{
    // A name the locator cannot find comes back unchanged and then fails to read, logged there.
    char vertexPath[IFileLocator::PATH_BUFFER_SIZE] = {};
    char fragmentPath[IFileLocator::PATH_BUFFER_SIZE] = {};
    if (locator != nullptr)
    {
        locator->Locate(vertexShaderFile, vertexPath);
        locator->Locate(fragmentShaderFile, fragmentPath);
    }
    else
    {
        // Stopping one byte short keeps the zero-filled last byte, so a cut path still ends; a
        // null name becomes an empty path.
        qvStrnCpy(vertexPath, vertexShaderFile != nullptr ? vertexShaderFile : "", sizeof(vertexPath) - 1);
        qvStrnCpy(fragmentPath, fragmentShaderFile != nullptr ? fragmentShaderFile : "", sizeof(fragmentPath) - 1);
    }
    manager->AddShaderProgram(name, vertexPath, fragmentPath, binding);
}

CDefaultShaderProgram* CShaders::GetShaderProgram(const CStringId& name) const
{
    return manager->GetShaderProgram(name);
}

void CShaders::Release() { manager->Release(); }

void CShaders::Reload() { manager->Reload(); }
