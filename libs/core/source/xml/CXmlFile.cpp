/*
 * Reads a file and parses its text in place, so the document's nodes point into the file member's
 * buffer.
 */
#include "xml/CXmlFile.h"

#include "core/base/CLog.h"
#include "xml/CXml.h"

namespace Xml
{
CXmlFile::CXmlFile(const char* path, bool flag) : CXmlDocument(path), file(path, flag)
{
    if (file.GetSize() == 0)
        return;
    if (!CXml::Parse(*this, reinterpret_cast<const char*>(file.GetData()), file.GetSize()))
        CLog::Warning("XML file %s ends with elements left open; they are dropped", path);
}
} // namespace Xml
