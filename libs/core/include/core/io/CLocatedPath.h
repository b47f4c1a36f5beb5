#pragma once
// The path of a resource name as a locator gives it, held in a buffer of the locator's size.
// The locators of the system write the name unchanged when no folder holds it and nothing
// when they refuse it; without a locator the name itself is the path. A name too long for
// the buffer is refused (logged), never cut or overrun.

#include "core/io/IFileLocator.h"

class CLocatedPath
{
public:
    // locator may be null; name null gives the empty path.
    CLocatedPath(IFileLocator* locator, const char* name);
    CLocatedPath(const CLocatedPath&) = delete;
    CLocatedPath& operator=(const CLocatedPath&) = delete;

    const char* Get() const { return path; }
    bool IsEmpty() const { return path[0] == '\0'; }
    // True when the locator found the file in one of its folders.
    bool WasFound() const { return found; }

private:
    char path[IFileLocator::PATH_BUFFER_SIZE];
    bool found;
};
