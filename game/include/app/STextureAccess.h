#pragma once
// The pair through which views reach textures: the file locator that finds the files and the
// texture manager that loads them. Made and owned by the application driver.

class CTextureManager;
class IFileLocator;

struct STextureAccess
{
    IFileLocator* fileLocator = nullptr;
    CTextureManager* textureManager = nullptr;
};
