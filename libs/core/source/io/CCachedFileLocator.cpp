/*
 * Remembers the paths another locator has found, keyed by the FNV hash of the name, so that a
 * repeated name skips the search. Failed searches are not kept and run again next time.
 */
#include "core/io/CCachedFileLocator.h"

#include "core/strings/qvString.h"

CCachedFileLocator::CCachedFileLocator(IFileLocator* locator)
    : cache(new CStringIdHashMap<CString>(500, true)), locator(locator)
{
}

// The wrapped locator is not freed here.
CCachedFileLocator::~CCachedFileLocator() { delete cache; }

bool CCachedFileLocator::Locate(const char* name, char* path)
{
    if (name == nullptr || locator == nullptr)
    {
        path[0] = '\0';
        return false;
    }
    const CStringId id = CStringId::FromValue(CStringId::CalculateFNV(name));
    if (const CString* cached = cache->Get(id))
    {
        qvStrnCpy(path, cached->Get(), PATH_BUFFER_SIZE - 1);
        path[PATH_BUFFER_SIZE - 1] = '\0';
        return true;
    }
    if (!locator->Locate(name, path))
        return false;
    cache->Set(id, CString(path));
    return true;
}
