#pragma once
// The registry of every font by name, filled from the fonts file, and the list of text
// components printed with a volatile font, which are printed again after a GL context loss.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/strings/CString.h"

class CSceneObjectText;
class CShaders;
class CTextureManager;
class IFileLocator;
class IFont;

class CFonts
{
public:
    // FreeType's budget for the glyph bitmaps of one Unicode font.
    static const int UNICODE_CACHE_BYTES = 100000;

    // All borrowed.
    CFonts(CTextureManager* textures, CShaders* shaders, IFileLocator* locator);
    ~CFonts();
    CFonts(const CFonts&) = delete;
    CFonts& operator=(const CFonts&) = delete;

    // A name registered already keeps its first font; a font whose program is missing is not
    // registered (logged). charWidth, mapWidth and mapHeight are accepted and not used.
    void AddBitmapFont(const CStringId& name, const char* texture, const char* bmProperties, const CStringId& shader,
                       int charWidth, int charHeight, int mapWidth, int mapHeight, int lineSpacing,
                       int characterSpacing, const Math::CVector2f& scale, int offset, bool useSdf);
    void AddUnicodeFont(const CStringId& name, const char* file, const CStringId& shader, const Math::CVector2f& offset,
                        float lineHeight, const Math::CVector2f& scale);
    // Registered even without a program (the renderer's default is used).
    void AddSystemFont(const CStringId& name, const char* fontName, const CStringId& shader,
                       const Math::CVector2f& offset, const Math::CVector2f& scale);

    IFont* GetFont(const CStringId& name) const;
    // False for a name that is not registered.
    bool IsFontVolatile(const CStringId& name) const;

    // The text components keep themselves in this list without duplicates.
    void AddVolatileText(CSceneObjectText* text);
    void RemoveVolatileText(CSceneObjectText* text);
    // Prints every listed text again, in list order: the last step after a context loss.
    void ReloadVolatileFonts();
    // Deletes every font; the listed texts forget the registry and keep their meshes.
    void ClearFonts();

    int GetNumFonts() const { return fonts.GetSize(); }
    const CVector<CSceneObjectText*>& GetVolatileTexts() const { return volatileTexts; }

    // Starts decoding these bitmap-font pictures (named as AddBitmapFont takes them) on worker
    // threads, so that the fonts added next only upload them.
    void DecodeBitmapTexturesAhead(const CVector<CString>& names);

private:
    // The located path of name, or name itself when the locator has none.
    void Resolve(const char* name, char* path, int size) const;

    CStringIdHashMap<IFont*> fonts;
    CVector<CSceneObjectText*> volatileTexts;
    CTextureManager* textures;
    CShaders* shaders;
    IFileLocator* locator;
};
