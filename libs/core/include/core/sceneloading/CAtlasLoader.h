#pragma once
// Reads one atlas file ("TextureAtlas" with one "sprite" element per picture) into a new atlas.
// Pictures are keyed by the path they would have as single files: the atlas file's folder,
// the picture's name and ".png" unless the name ends with it.

#include "core/strings/CString.h"

class CAtlases;
class IFileLocator;

namespace Xml
{
class CXmlNode;
}

class CAtlasLoader
{
public:
    // The longest path a joined image path or picture key may have.
    static const int MAX_PATH_LENGTH = 1023;

    // False (logged), adding nothing, when the file cannot be read, its root is not
    // "TextureAtlas", its "width" or "height" is not positive, or the image path is too long.
    // A picture whose key would be too long is skipped (logged once per file).
    static bool LoadAtlas(CAtlases* atlases, const char* name, IFileLocator& locator);
    // The same on a document read already; name gives the folder of the picture keys.
    static bool ParseAtlas(CAtlases* atlases, const Xml::CXmlNode& root, const char* name);
    // Everything up to and including the last "/"; empty when there is none.
    static CString ExtractPath(const char* name);
};
