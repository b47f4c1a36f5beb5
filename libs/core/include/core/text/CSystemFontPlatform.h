#pragma once
// The platform's side of system fonts: finds the installed font of a name (fontconfig), draws
// a text with it (FreeType) into a power-of-two 8-bit coverage texture, wrapping at words,
// and sets the object's mesh to the quad that shows it.

#include "core/base/SP.h"
#include "core/math/CAABB.h"
#include "core/strings/CString.h"

struct SFontTextProperties;
class CMesh;
class CTexture;
class CTextureManager;

class CSystemFontPlatform
{
public:
    // Lines wrap at maxWidth when it is 1 to 1023, else at this width; the text is at most
    // this high.
    static const int MAX_SIZE = 1024;

    // Where a drawn text of a measured size goes: the texture (each side the next power of two
    // not below the measured one), the part of it that holds the text, and the quad.
    struct STextLayout
    {
        int textureWidth;
        int textureHeight;
        CAABB textureCoords;
        CAABB quad;
    };

    // The box starts at (0, 0) to (width, height); left and right alignment move it so that
    // its left edge is at -1 or its right edge at +1, centring centres it on 0, and all three
    // lower it by 1; other alignments leave it. The properties' offset (pivot) moves it last.
    static STextLayout Layout(float width, float height, const SFontTextProperties& properties);
    // The width lines wrap at: maxWidth when it is 1 to 1023, else MAX_SIZE.
    static int GetWrapWidth(int maxWidth);

    CSystemFontPlatform(CTextureManager* textures, const char* fontName);
    ~CSystemFontPlatform();
    CSystemFontPlatform(const CSystemFontPlatform&) = delete;
    CSystemFontPlatform& operator=(const CSystemFontPlatform&) = delete;

    // Draws text (null: the empty text) at the pixel size properties.size.x into texture and
    // sets the mesh to one quad (two with colours and shadow). A font that cannot be found
    // or opened leaves an empty mesh (logged once).
    void GenerateText(CMesh* mesh, SP<CTexture> texture, const SFontTextProperties& properties, const char* text);

    const char* GetFontName() const { return fontName.Get(); }
    // The file fontconfig chose for the name; null until the first print or when none was found.
    const char* GetFontFile() const { return fontFile.Get(); }

private:
    struct SFace;

    bool OpenFace();

    CTextureManager* textures;
    CString fontName;
    CString fontFile;
    SFace* face;
    bool failed;
};
