#pragma once
// A font for texts in any script: FreeType rasterises the glyphs of a TrueType or OpenType
// file (read through CFile) into an 8-bit alpha texture that belongs to the printed text, and
// the object gets one quad showing the used part of it. Glyph bitmaps come from FreeType's
// small-bitmap cache. Volatile: a lost GL context empties the texture, so the text is printed
// again afterwards.

#include "core/base/SP.h"
#include "core/math/CAABB.h"
#include "core/math/CVector2f.h"
#include "core/strings/CString.h"
#include "core/text/IFont.h"

class CDefaultShaderProgram;
class CFile;
class CMesh;
class CTexture;
class CTextureManager;

class CUnicodeFont : public IFont
{
public:
    // The largest side of a text texture; a text that needs more is clipped.
    static const int MAX_TEXTURE_SIDE = 2048;

    // lineHeight: the line advance as a factor of the pixel height. cacheBytes: FreeType's
    // budget for cached glyph bitmaps. The file is opened on the first print.
    CUnicodeFont(CTextureManager* textures, const char* path, CDefaultShaderProgram* program,
                 const Math::CVector2f& scale, const Math::CVector2f& offset, float lineHeight, int cacheBytes);
    ~CUnicodeFont() override;
    CUnicodeFont(const CUnicodeFont&) = delete;
    CUnicodeFont& operator=(const CUnicodeFont&) = delete;

    bool Print(CSceneObject* object, const char* text, const SFontTextProperties& properties) override;
    bool IsVolatile() override { return true; }

    // The size scaled by the font's scale, the pivot moved by offset x the scaled size.
    SFontTextProperties ScaleAndOffsetProperties(const SFontTextProperties& properties) const;
    // Lays the text out, rasterises it into the texture (growing it when needed) and sets the
    // mesh to the quad showing it. A font that cannot be opened leaves an empty mesh.
    void GenerateText(CMesh* mesh, SP<CTexture> texture, const SFontTextProperties& properties, const char* text);
    // Sizes the texture for the text, at least minWidth x minHeight, and clears it.
    void GenerateTexture(const char* text, const SFontTextProperties& properties, SP<CTexture> texture,
                         int minWidth = 0, int minHeight = 0);
    void GenerateMesh(CMesh* mesh, const SFontTextProperties& properties, const CAABB& quad,
                      const CAABB& textureCoords);
    // Shrinks size and pivot until the text's lines, the first one included, stay within
    // maxHeight, to whole pixels.
    void ScaleToFit(SFontTextProperties& properties, const char* text);
    // The width in pixels of the line starting at text.
    int GetLineWidth(const char* text, const SFontTextProperties& properties);
    // The line advance in pixels for a pixel height; -1 when the font cannot be opened.
    int GetLineAdvance(int pixelHeight);

    const char* GetPath() const { return path.Get(); }
    // False once the file failed to open.
    bool IsUsable() const { return usable; }

private:
    struct SFreeType;
    struct SGlyph;
    class IWalkVisitor;
    friend struct SFreeType;

    // Looks the glyph of a character up at a pixel size; false when it has no cached bitmap
    // record (the font could not be opened, or FreeType refused the glyph).
    bool LookupGlyph(int code, int pixelWidth, int pixelHeight, SGlyph& glyph);
    // Logs once and marks the font unusable when its face could not be opened.
    void NoteUnopened();
    // True for a glyph whose bitmap at that size would exceed what the glyph cache keeps.
    bool IsOversized(unsigned int index, int pixelWidth, int pixelHeight);
    bool LookupMetrics(int pixelWidth, int pixelHeight, int& ascender, int& faceLineHeight);
    // Walks the lines of the text as the layout places them; returns the sum of line advances.
    int Walk(const char* text, const SFontTextProperties& properties, int lineAdvance, IWalkVisitor& visitor);
    void EnsureBufferSize(int bytes);

    CString path;
    CTextureManager* textures;
    CFile* file;
    unsigned char* buffer;
    int bufferSize;
    SFreeType* freeType;
    Math::CVector2f scale;
    Math::CVector2f offset;
    CDefaultShaderProgram* program;
    float lineHeight;
    bool usable;
};
