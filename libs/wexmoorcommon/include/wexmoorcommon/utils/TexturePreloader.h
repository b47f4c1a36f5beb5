#pragma once
// Loads textures into the texture manager's cache while the loading screen shows, so that the
// first screens do not stall on them. The names gathered are loaded together at Finish (or when
// the preloader goes), their pictures decoded in parallel; the cache holds the textures.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

#include <functional>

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
    ~TexturePreloader() { Finish(); }
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // Loads what was gathered, in the order gathered. Uploads hold the thread a good while on a
    // busy machine: stop, when given, is asked between groups of a few, and once it answers true
    // the rest is dropped.
    void Finish(const std::function<bool()>& stop = nullptr);
    // Starts decoding what was gathered on worker threads and forgets it: a later preloader
    // (or load) of the same names only uploads.
    void DecodeAhead();

    // The name is loaded by whatever path the locator writes, found or not.
    void LoadTexture(const char* name);
    // The texture of each atlas that has a picture, through its first picture.
    void LoadAtlases(CAtlases& atlases);
    // Every path the source yields.
    void LoadTextures(IFilesLocator& files);

private:
    CTextureManager& textureManager;
    IFileLocator& fileLocator;
    CVector<CString> pending;
};
} // namespace WexmoorCommon
