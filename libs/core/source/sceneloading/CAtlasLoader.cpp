/*
 * Reads an atlas description from XML and stores a definition for each sprite element under a hash
 * of the picture's path. LoadAtlas finds and opens the document, then ParseAtlas checks the root
 * and fills a new CAtlas, which joins the CAtlases only once all sprites are read. Names inside
 * the document are relative to the atlas's folder, so that folder is put before the image path and
 * each picture name. A fault in the root makes the load fail with nothing added, while a picture
 * with too long a path is just skipped.
 */
#include "core/sceneloading/CAtlasLoader.h"

#include "core/base/CLog.h"
#include "core/io/CLocatedPath.h"
#include "core/math/CVector2i.h"
#include "core/sceneloading/CAtlas.h"
#include "core/sceneloading/CAtlases.h"
#include "core/strings/CStaticString.h"
#include "core/strings/qvString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
const char PNG_ENDING[] = ".png";

bool EndsWithPng(const char* name)
{
    const unsigned long length = qvStrLen(name);
    // A name that is only ".png" still gets the ending: it names no file of its own.
    return length > 4 && qvStrCmp(name + length - 4, PNG_ENDING) == 0;
}

// a + b + c into out; false when the result would not fit.
bool Join(char (&out)[CAtlasLoader::MAX_PATH_LENGTH + 1], const char* a, const char* b, const char* c)
{
    const int result = GetSnprintf()(out, sizeof(out), "%s%s%s", a, b, c);
    // Some snprintf variants leave a full buffer without its closing zero.
    qvNullTerminateSnprintf(result, static_cast<int>(sizeof(out)), out);
    // The result is the length the text needed, or negative on failure. A path of exactly
    // MAX_PATH_LENGTH bytes still fits, as the buffer has one more for the zero.
    return result >= 0 && result < static_cast<int>(sizeof(out));
}
} // namespace

CString CAtlasLoader::ExtractPath(const char* name)
{
    CString dir("");
    if (name == nullptr)
        return dir;
    const char* slash = nullptr;
    for (const char* p = name; *p != '\0'; ++p)
    {
        if (*p == '/')
            slash = p;
    }
    // The + 1 keeps the slash: in "ui/a.xml" it is at index 2, so three characters, "ui/", are
    // copied. A name without a slash gives an empty folder.
    if (slash != nullptr)
        dir.Set(name, static_cast<int>(slash - name + 1));
    return dir;
}

bool CAtlasLoader::LoadAtlas(CAtlases* atlases, const char* name, IFileLocator& locator)
{
    if (atlases == nullptr || name == nullptr)
        return false;
    const CLocatedPath path(&locator, name);
    if (path.IsEmpty())
    {
        CLog::Error("Atlas %s: no path to read", name);
        return false;
    }
    const Xml::CXmlFile file(path.Get());
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Atlas %s is missing or empty", path.Get());
        return false;
    }
    // Passes the name asked for, not the located path, so the keys do not depend on where the file
    // was found.
    return ParseAtlas(atlases, root, name);
}

bool CAtlasLoader::ParseAtlas(CAtlases* atlases, const Xml::CXmlNode& root, const char* name)
{
    if (atlases == nullptr || name == nullptr)
        return false;
    const CString dir = ExtractPath(name);
    // Messages name the file the document was read from.
    const char* file = root.GetDocumentName()[0] != '\0' ? root.GetDocumentName() : name;
    if (!root.CompareName("TextureAtlas"))
    {
        CLog::Error("Atlas %s: the root element is not \"TextureAtlas\"; nothing loaded", file);
        return false;
    }

    CStaticString<256> imagePath;
    root.FindAttribute("imagePath").GetValue(imagePath, "");
    // A missing attribute reads as 0 and is refused by the check below.
    const Math::CVector2i size(root.GetAttributeInt("width", 0), root.GetAttributeInt("height", 0));
    // Texture coordinates are pixel positions divided by the image size.
    if (size.x <= 0 || size.y <= 0)
    {
        CLog::Error("Atlas %s: \"width\" and \"height\" must be positive (%d x %d); nothing loaded", file, size.x,
                    size.y);
        return false;
    }
    char texturePath[MAX_PATH_LENGTH + 1];
    if (!Join(texturePath, dir.Get(), imagePath.Get(), ""))
    {
        CLog::Error("Atlas %s: the image path is longer than %d bytes; nothing loaded", file, MAX_PATH_LENGTH);
        return false;
    }

    // The count includes children that are not sprites, so it can be higher than the number of
    // definitions added.
    CAtlas* atlas = new CAtlas(root.GetNumChildren());
    int skipped = 0;
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode sprite = root[static_cast<unsigned int>(i)];
        if (!sprite.CompareName("sprite"))
            continue;
        // Floats before adding: huge integers in a file must not overflow.
        const float x = static_cast<float>(sprite.GetAttributeInt("x", 0));
        const float y = static_cast<float>(sprite.GetAttributeInt("y", 0));
        const float w = static_cast<float>(sprite.GetAttributeInt("w", 0));
        const float h = static_cast<float>(sprite.GetAttributeInt("h", 0));
        // Each missing o-value falls back by itself to its plain counterpart; a sprite with none
        // of them gets two equal rectangles.
        const Xml::CXmlAttribute oX = sprite.FindAttribute("oX");
        const Xml::CXmlAttribute oY = sprite.FindAttribute("oY");
        const float ux = oX.IsNull() ? x : static_cast<float>(oX.GetValueInt(0));
        const float uy = oY.IsNull() ? y : static_cast<float>(oY.GetValueInt(0));
        const Xml::CXmlAttribute oW = sprite.FindAttribute("oW");
        const Xml::CXmlAttribute oH = sprite.FindAttribute("oH");
        const float uw = oW.IsNull() ? w : static_cast<float>(oW.GetValueInt(0));
        const float uh = oH.IsNull() ? h : static_cast<float>(oH.GetValueInt(0));
        const bool rotated = sprite.FindAttribute("r").CompareValue("y");
        CStaticString<1024> pictureName;
        sprite.FindAttribute("n").GetValue(pictureName, "");

        char key[MAX_PATH_LENGTH + 1];
        // In an atlas named "ui/a.xml", the pictures "ok" and "ok.png" both get the key
        // "ui/ok.png".
        if (!Join(key, dir.Get(), pictureName.Get(), EndsWithPng(pictureName.Get()) ? "" : PNG_ENDING))
        {
            ++skipped;
            continue;
        }
        // Boxes hold corners, not sizes: x = 10 with w = 32 becomes 10 to 42.
        const CSpriteTemplateDefinition definition = CSpriteTemplateDefinition::CreateTemplateWithOriginalSize(
            texturePath, size, CAABB(x, y, x + w, y + h), CAABB(ux, uy, ux + uw, uy + uh), TEXTURE_FLIP_NONE, rotated);
        // CAtlasSpriteFactory hashes the requested name in the same way, so it must be spelled
        // exactly like this key, folder and ending included.
        atlas->AddSpriteTemplateDefinition(CStringId::FromValue(CStringId::CalculateFNV(key)), definition);
    }
    if (skipped > 0)
        CLog::Error("Atlas %s: %d pictures skipped, their paths longer than %d bytes", file, skipped, MAX_PATH_LENGTH);
    // Ownership passes to the CAtlases here, which deletes the atlas in Clear.
    atlases->AddAtlas(atlas);
    return true;
}
