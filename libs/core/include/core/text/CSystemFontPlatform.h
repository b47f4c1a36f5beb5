#pragma once
// The platform's side of system fonts: finds the installed font of a name (fontconfig), draws
// a text with it (FreeType) into a power-of-two 8-bit coverage texture, wrapping at words,
// and sets the object's mesh to the quad that shows it.

#include "core/base/SP.h"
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
