#pragma once
// The registry of named shader programs that materials, fonts and the renderer ask for. File
// names are resolved through the resource locator before the sources are read.

#include "core/strings/CStringId.h"

class COglContext;
class CDefaultShaderProgram;
class CShaderManager;
class CShaderProgramBinding;
class IFileLocator;

class CShaders
{
public:
    // The locator is borrowed.
    CShaders(COglContext* context, IFileLocator* locator);
    ~CShaders();
    CShaders(const CShaders&) = delete;
    CShaders& operator=(const CShaders&) = delete;

    // Compiles and links at once; a name that exists is rebuilt in place.
    void Add(const CStringId& name, const char* vertexShaderFile, const char* fragmentShaderFile,
             const CShaderProgramBinding& binding);
    // Null when no program has that name.
    CDefaultShaderProgram* GetShaderProgram(const CStringId& name) const;

    // The two halves of surviving a context loss: Release before the GL names are deleted,
    // Reload after they were made again.
    void Release();
    void Reload();

    CShaderManager& GetShaderManager() { return *manager; }

private:
    CShaderManager* manager;
    IFileLocator* locator;
};
