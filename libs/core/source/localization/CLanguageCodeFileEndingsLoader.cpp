/*
 * Refills a language list from an XML document, adding one entry for each Language element under
 * the root in document order. That order matters to code that picks entries by index.
 */
#include "core/localization/CLanguageCodeFileEndingsLoader.h"

#include "core/base/CLog.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/strings/CStaticString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
void ReadAttribute(const Xml::CXmlNode& node, const char* name,
                   CStaticString<CLanguageCodeFileEnding::MAX_LENGTH + 1>& out)
{
    unsigned int length = 0;
    const char* value = node.GetAttribute(name, length);
    out.Set(value, static_cast<int>(length));
}
} // namespace

void CLanguageCodeFileEndingsLoader::Load(CLanguageCodeFileEndings& list, const char* path)
{
    // Cleared before the document is opened, so a failed load leaves an empty list and not the
    // former one.
    list.Clear();
    Xml::CXmlFile file(path);
    Xml::CXmlNode root(file);
    // A missing document also ends up here, as its root has no matching name.
    if (!root.CompareName("Languages"))
    {
        CLog::Error("Language list %s: missing or without a <Languages> root; every language uses the base tables",
                    path != nullptr ? path : "(null)");
        return;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[static_cast<unsigned int>(i)];
        if (!child.CompareName("Language"))
            continue;
        // Created anew for each element, so no value carries over from the one before.
        CStaticString<CLanguageCodeFileEnding::MAX_LENGTH + 1> code;
        CStaticString<CLanguageCodeFileEnding::MAX_LENGTH + 1> ending;
        ReadAttribute(child, "languageCode", code);
        ReadAttribute(child, "localizationFileEnding", ending);
        list.AddLanguageCodeFileEnding(code.Get(), ending.Get(), child.GetAttributeBool("bitmapFont", false));
    }
}
