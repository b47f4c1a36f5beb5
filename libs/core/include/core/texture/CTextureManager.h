#pragma once
// Loads every texture of the system by file name and shares it: one cache entry per file,
// per-file properties from the textures list, conversions and scaling before the upload, the
// merge of a separate alpha picture into an opaque colour picture, and the rebuilding of every
// texture after the GL context was lost.

#include "core/base/SP.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"

#include <memory>

class CImage;
class COglContext;
class CTexture;

class CTextureManager
{
public:
    enum ETextureResolution
    {
        // Every picture at its full size.
        TEXTURE_RESOLUTION_FULL = 0,
        // High-definition pictures halved.
        TEXTURE_RESOLUTION_REDUCED = 1,
        // Standard-definition pictures halved, high-definition ones quartered.
        TEXTURE_RESOLUTION_LOW = 2,
    };

    struct STextureFile
    {
        // 0 for a texture filled by code.
        CStringId nameId;
        // Null text for a texture filled by code.
        CString fileName;
        SP<CTexture> texture;
        bool loaded;
        int groupId;
    };

    class CTextureProperties
    {
    public:
        enum EFlag
        {
            FLAG_GENERATE_MIPMAPS = 1 << 0,
            FLAG_CONVERT_TO_RGB565 = 1 << 1,
            FLAG_CONVERT_TO_RGBA4444 = 1 << 2,
            FLAG_ALLOW_AUTO_DOWNSCALE = 1 << 3,
            // Every pixel has alpha 255: drawn with an alpha blend, the picture may go unblended.
            FLAG_OPAQUE = 1 << 4,
        };

        CTextureProperties() : groupId(0), flags(FLAG_ALLOW_AUTO_DOWNSCALE) {}

        bool Has(EFlag flag) const { return (flags & flag) != 0; }
        void Set(EFlag flag, bool on) { flags = static_cast<unsigned char>(on ? (flags | flag) : (flags & ~flag)); }

        int groupId;
        unsigned char flags;
    };

    struct CStats
    {
        int textureCount;
        int totalByteSize;
    };

    static const char* const RGB_POSTFIX;
    static const char* const RGB_POSTFIX_HD;
    static const char* const ALPHA_POSTFIX;
    static const char* const ALPHA_POSTFIX_HD;
    static const char* const ALPHA_FILETYPE;

    // The context is borrowed. convertAllToRgb565 applies to every file, with or without
    // properties.
    CTextureManager(COglContext* context, ETextureResolution resolution, bool convertAllToRgb565);
    // Drops the cache's references; textures still held elsewhere live on.
    ~CTextureManager();
    CTextureManager(const CTextureManager&) = delete;
    CTextureManager& operator=(const CTextureManager&) = delete;

    // The cached texture of that file, or a new one loaded with the file's properties. Never
    // null: a file that cannot be read or decoded gives a magenta placeholder (logged).
    SP<CTexture> LoadTexture(const char* name);
    // LoadTexture for each name in turn, with the files read, decoded and scaled on worker
    // threads ahead of the uploads, which stay on this (the GL) thread in the order given.
    void LoadTextures(const CVector<CString>& names);
    // Starts reading, decoding and scaling these files on worker threads, to be uploaded by a
    // later LoadTexture or LoadTextures of the same name, which waits for a picture not ready
    // yet. Cached names, names already started and files that are not there are skipped; a
    // picture never asked for is freed with the manager.
    void DecodeAhead(const CVector<CString>& names);
    // An empty 1 x 1 texture for code to fill; it is cached but never reloaded.
    SP<CTexture> CreateTexture();

    void SetTextureImageData(CTexture& texture, const CImage& image, bool mipmaps, bool allowDownscale);
    // Fills the texture with transparent RGBA pixels, as SetTextureImageData of a blank
    // standard-definition picture of that size would, without making and scaling one.
    void ClearTexture(CTexture& texture, int width, int height);
    void SetSubTextureImageData(CTexture& texture, const CImage& image, int x, int y, int width, int height,
                                bool allowDownscale);
    void LoadTexture(CTexture& texture, const char* path, bool mipmaps, bool convertToRgb565, bool convertToRgba4444,
                     bool allowDownscale);

    // Removes the entries that only the cache still refers to.
    void ClearTextureCache();
    void RemoveTextureFromCache(int index);

    // A context loss: DestroyTextures when it is released; RecreateTextures and then
    // ReloadTextureCache once it exists again.
    void DestroyTextures();
    void RecreateTextures();
    void ReloadTextureCache();
    void ReloadTexture(STextureFile& entry);
    void UnloadTexture(STextureFile& entry);

    CStats GetStats() const;

    // Properties of a file, keyed by the exact name later given to LoadTexture.
    void SetTextureProperties(const CStringId& nameId, const CTextureProperties& properties);
    const CTextureProperties* GetTextureProperties(const CStringId& nameId) const;

    int GetNumTextures() const { return textures.GetSize(); }
    const STextureFile& GetTextureFile(int index) const { return *textures[index]; }
    STextureFile& GetTextureFile(int index) { return *textures[index]; }
    ETextureResolution GetResolution() const { return resolution; }

    // Image operations; they keep no state. Conversions work in place and free the old pixels.
    static void ConvertToRgb565(CImage& image);
    static void ConvertToRgba4444(CImage& image);
    static void LoadAndMergeAlpha(const char* path, const char* alphaFileType, CImage* image);
    // Box averages over factor x factor blocks; the result is standard-definition and owns
    // new pixels (none when the source has none).
    static CImage ResizeImage(const CImage& image, int factor);
    static CImage ResizeImage565(const CImage& image, int factor);
    static CImage ResizeImage4444(const CImage& image, int factor);

private:
    struct SDecodeJob;
    struct SAheadJobs;

    int GetScaleFactor(const CImage& image) const;
    SDecodeJob MakeDecodeJob(const CString& name) const;
    void Decode(SDecodeJob& job) const;
    // Caches the job's picture as a texture, or loads it the one-by-one way when it has none.
    SP<CTexture> Upload(SDecodeJob& job);
    // The job started ahead for the name, decoded (here, when no worker has begun it), or false.
    bool TakeDecodedAhead(const CStringId& id, SDecodeJob& job);
    bool IsCached(const CStringId& id) const;
    void GetLoadFlags(const CStringId& nameId, bool& mipmaps, bool& convertToRgb565, bool& convertToRgba4444,
                      bool& allowDownscale, int& groupId) const;

    COglContext* context;
    CVector<STextureFile*> textures;
    CStringIdHashMap<CTextureProperties> properties;
    ETextureResolution resolution;
    bool convertAllToRgb565;
    std::unique_ptr<SAheadJobs> ahead;
};
