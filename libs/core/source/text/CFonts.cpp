/*
 * Keeps the fonts by name, creates them and deletes them in ClearFonts. The Add methods leave a
 * name that is already registered alone, so the first registration wins until the fonts are
 * cleared. Text objects on the volatile list are borrowed, not owned: ReloadVolatileFonts and
 * ClearFonts call into them, so a text has to be removed before it is destroyed.
 */
#include "core/text/CFonts.h"

#include "core/base/CLog.h"
#include "core/gl/CShaders.h"
#include "core/io/IFileLocator.h"
#include "core/strings/qvString.h"
#include "core/text/CBMFontPropertiesLoader.h"
#include "core/text/CBitmapFont.h"
#include "core/text/CSceneObjectText.h"
#include "core/text/CSystemFont.h"
#include "core/text/CUnicodeFont.h"
#include "core/texture/CTexture.h"
#include "core/texture/CTextureManager.h"

CFonts::CFonts(CTextureManager* textures, CShaders* shaders, IFileLocator* locator)
    : fonts(5, true), textures(textures), shaders(shaders), locator(locator)
{
}

CFonts::~CFonts() { ClearFonts(); }

// Writes the located path, or the name itself if there is no locator or it finds nothing. A null
// name gives an empty path, and a path longer than size - 1 characters is cut and terminated.
void CFonts::Resolve(const char* name, char* path, int size) const
{
    char located[IFileLocator::PATH_BUFFER_SIZE];
    const char* source = name != nullptr ? name : "";
    if (locator != nullptr && name != nullptr && locator->Locate(name, located))
        source = located;
    const int result = GetSnprintf()(path, static_cast<size_t>(size), "%s", source);
    qvNullTerminateSnprintf(result, size, path);
}

void CFonts::AddBitmapFont(const CStringId& name, const char* texture, const char* bmProperties,
                           const CStringId& shader, int /*charWidth*/, int charHeight, int /*mapWidth*/,
                           int /*mapHeight*/, int lineSpacing, int characterSpacing, const Math::CVector2f& scale,
                           int offset, bool useSdf)
{
    if (fonts.Exists(name) || textures == nullptr)
        return;
    CDefaultShaderProgram* program = shaders != nullptr ? shaders->GetShaderProgram(shader) : nullptr;
    // Without its program the font is not registered, so GetFont returns null for the name.
    if (program == nullptr)
    {
        CLog::Error("Bitmap font %s: shader program %u is not loaded; the font is not registered",
                    texture != nullptr ? texture : "(null)", shader.GetId());
        return;
    }
    char path[IFileLocator::PATH_BUFFER_SIZE];
    Resolve(texture, path, sizeof(path));
    SP<CTexture> atlas = textures->LoadTexture(path);
    // This line height applies until a descriptor supplies its own.
    CBitmapFont* font =
        new CBitmapFont(atlas, offset, charHeight + lineSpacing, program, scale, characterSpacing, useSdf);
    // Registered before the descriptor is read, so the font exists, with the metrics given here,
    // even when loading its glyphs fails.
    fonts.Set(name, font);
    // Null means that the caller wants no descriptor and passes silently; an empty name is
    // reported as an error.
    if (bmProperties == nullptr)
        return;
    if (bmProperties[0] == '\0')
    {
        CLog::Error("Bitmap font %s names no descriptor; it draws no glyphs", path);
        return;
    }
    Resolve(bmProperties, path, sizeof(path));
    CBMFontPropertiesLoader::Load(font, path, lineSpacing);
}

void CFonts::AddUnicodeFont(const CStringId& name, const char* file, const CStringId& shader,
                            const Math::CVector2f& offset, float lineHeight, const Math::CVector2f& scale)
{
    if (fonts.Exists(name))
        return;
    CDefaultShaderProgram* program = shaders != nullptr ? shaders->GetShaderProgram(shader) : nullptr;
    if (program == nullptr)
    {
        CLog::Error("Unicode font %s: shader program %u is not loaded; the font is not registered",
                    file != nullptr ? file : "(null)", shader.GetId());
        return;
    }
    char path[IFileLocator::PATH_BUFFER_SIZE];
    Resolve(file, path, sizeof(path));
    // The registry owns the new font from here on.
    fonts.Set(name, new CUnicodeFont(textures, path, program, scale, offset, lineHeight, UNICODE_CACHE_BYTES));
}

// The font name goes on as given, without Resolve. Unlike the other two kinds, a system font is
// registered even when no shader program was found.
void CFonts::AddSystemFont(const CStringId& name, const char* fontName, const CStringId& shader,
                           const Math::CVector2f& offset, const Math::CVector2f& scale)
{
    if (fonts.Exists(name))
        return;
    CDefaultShaderProgram* program = shaders != nullptr ? shaders->GetShaderProgram(shader) : nullptr;
    fonts.Set(name, new CSystemFont(textures, fontName, program, scale, offset));
}

// Names go through the same Resolve as in AddBitmapFont, so that the paths handed over here equal
// those later passed to LoadTexture.
void CFonts::DecodeBitmapTexturesAhead(const CVector<CString>& names)
{
    if (textures == nullptr)
        return;
    CVector<CString> paths;
    char path[IFileLocator::PATH_BUFFER_SIZE];
    for (const CString& name : names)
    {
        Resolve(name.Get(), path, sizeof(path));
        paths.PushBack(CString(path));
    }
    textures->DecodeAhead(paths);
}

// The table holds pointers, so Get yields a pointer to a pointer, or null for an unknown name. The
// font stays owned by the registry and is gone after ClearFonts.
IFont* CFonts::GetFont(const CStringId& name) const
{
    IFont* const* font = fonts.Get(name);
    return font != nullptr ? *font : nullptr;
}

// An unknown name counts as not volatile.
bool CFonts::IsFontVolatile(const CStringId& name) const
{
    IFont* font = GetFont(name);
    return font != nullptr && font->IsVolatile();
}

// A text added twice is held twice, and RemoveVolatileText takes out one entry per call.
void CFonts::AddVolatileText(CSceneObjectText* text) { volatileTexts.PushBack(text); }

void CFonts::RemoveVolatileText(CSceneObjectText* text)
{
    for (int i = 0; i < volatileTexts.GetSize(); ++i)
    {
        if (volatileTexts[i] == text)
        {
            // The last entry moves into the gap, so the order of the list is not kept. Returning
            // at once means that the loop does not go on over the changed list.
            volatileTexts.RemoveElementReplaceWithLast(i);
            return;
        }
    }
}

void CFonts::ReloadVolatileFonts()
{
    for (int i = 0; i < volatileTexts.GetSize(); ++i)
        volatileTexts[i]->Reprint();
}

void CFonts::ClearFonts()
{
    for (int i = 0; i < fonts.GetSize(); ++i)
        delete fonts.GetEntry(i).value;
    for (CSceneObjectText* text : volatileTexts)
        text->UnsetFonts(this);
    // Emptying both containers drops the pointers to deleted fonts, so that a second call, such as
    // the one from the destructor, finds nothing to delete.
    volatileTexts.Clear();
    fonts.Clear();
}
