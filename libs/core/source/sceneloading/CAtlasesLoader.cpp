/*
 * Reads an XML list of atlas files and loads each listed atlas into the caller's CAtlases.
 * LoadAtlases resolves the name through the locator, opens the document and hands its root to
 * ParseAtlases, which checks the root's name and walks its "Atlas" children in document order. The
 * same locator is passed on, so atlas files are looked up as the list was.
 */
#include "core/sceneloading/CAtlasesLoader.h"

#include "core/base/CLog.h"
#include "core/io/CLocatedPath.h"
#include "core/sceneloading/CAtlasLoader.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

bool CAtlasesLoader::LoadAtlases(CAtlases* atlases, const char* name, IFileLocator& locator)
{
    if (atlases == nullptr)
        return false;
    const CLocatedPath path(&locator, name);
    if (path.IsEmpty())
    {
        CLog::Error("Atlas list %s: no path to read", name != nullptr ? name : "(null)");
        return false;
    }
    const Xml::CXmlFile file(path.Get());
    const Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Atlas list %s is missing or empty", path.Get());
        return false;
    }
    return ParseAtlases(atlases, root, locator);
}

bool CAtlasesLoader::ParseAtlases(CAtlases* atlases, const Xml::CXmlNode& root, IFileLocator& locator)
{
    if (atlases == nullptr)
        return false;
    if (!root.CompareName("Atlases"))
    {
        CLog::Error("Atlas list %s: the root element is not \"Atlases\"; nothing loaded", root.GetDocumentName());
        return false;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[static_cast<unsigned int>(i)];
        if (!child.CompareName("Atlas"))
            continue;
        CStaticString<256> fileName;
        child.FindAttribute("filename").GetValue(fileName, "");
        CAtlasLoader::LoadAtlas(atlases, fileName.Get(), locator);
    }
    // True tells only that the root element was right: an empty list gives true as well.
    return true;
}
