#pragma once
// Loads textures into the texture manager's cache while the loading screen shows, so that the
// first screens do not stall on them. It keeps no texture itself: the cache holds them.

class CAtlases;
class CTextureManager;
class IFileLocator;

namespace WexmoorCommon
{
class IFilesLocator;

class TexturePreloader
{
public:
    // Both borrowed.
    TexturePreloader(CTextureManager& textureManager, IFileLocator& fileLocator)
        : textureManager(textureManager), fileLocator(fileLocator)
    {
    }

    // The name is loaded by whatever path the locator writes, found or not.
    void LoadTexture(const char* name);
    // The texture of each atlas that has a picture, through its first picture.
    void LoadAtlases(CAtlases& atlases);
    // Every path the source yields.
    void LoadTextures(IFilesLocator& files);

private:
    CTextureManager& textureManager;
    IFileLocator& fileLocator;
};
} // namespace WexmoorCommon
