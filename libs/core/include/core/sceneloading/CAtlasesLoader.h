#pragma once
// Reads the atlas list ("Atlases" with one "Atlas" element per atlas file) and loads each atlas
// file it names, in order.

class CAtlases;
class IFileLocator;

namespace Xml
{
class CXmlNode;
}

class CAtlasesLoader
{
public:
    // False (logged) when the list cannot be read or its root is not "Atlases"; an atlas file
    // that fails is logged and skipped, and the list goes on.
    static bool LoadAtlases(CAtlases* atlases, const char* name, IFileLocator& locator);
    // The same on a list read already.
    static bool ParseAtlases(CAtlases* atlases, const Xml::CXmlNode& root, IFileLocator& locator);
};
