#pragma once
// Remembers the answers of another locator by the name's id, so that a resource found once is
// never searched on disk again. Failures are not remembered.

#include "core/base/IUncopyable.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/io/IFileLocator.h"
#include "core/strings/CString.h"

class CCachedFileLocator : public IFileLocator, private IUncopyable
{
public:
    // The wrapped locator is borrowed.
    explicit CCachedFileLocator(IFileLocator* locator);
    ~CCachedFileLocator() override;

    bool Locate(const char* name, char* path) override;

private:
    CStringIdHashMap<CString>* cache;
    IFileLocator* locator;
};
