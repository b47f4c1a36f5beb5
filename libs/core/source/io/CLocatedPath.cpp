#include "core/io/CLocatedPath.h"

#include "core/base/CLog.h"
#include "core/strings/qvString.h"

CLocatedPath::CLocatedPath(IFileLocator* locator, const char* name) : found(false)
{
    path[0] = '\0';
    if (name == nullptr)
        return;
    if (locator != nullptr)
    {
        found = locator->Locate(name, path);
        // The locators terminate what they write; this keeps a careless one within the buffer.
        path[sizeof(path) - 1] = '\0';
        return;
    }
    const unsigned long length = qvStrLen(name);
    if (length >= sizeof(path))
    {
        CLog::Error("Refused a file name of %lu bytes: %.64s...", length, name);
        return;
    }
    qvMemCpy(path, name, length + 1);
}
