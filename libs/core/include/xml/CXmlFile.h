#pragma once
// An XML document that owns the file it was read from. Handles taken from it point into the
// file's bytes and are valid only while it lives. A missing or empty file is an empty
// document.

#include "core/io/CFileData.h"
#include "xml/CXmlDocument.h"

namespace Xml
{
class CXmlFile : public CXmlDocument
{
public:
    CXmlFile(const char* path, bool flag = false);

private:
    CFileData file;
};
} // namespace Xml
