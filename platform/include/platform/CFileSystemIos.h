#pragma once
// The folders the program writes to: home is the documents folder, the non-synced home its
// "QVNoSync" subfolder (home itself when that cannot be made), the cache the cache folder.
// Folders are made on demand.

#include "core/platform/IFileSystem.h"
#include "core/strings/CString.h"

class CFileSystemIos : public IFileSystem
{
public:
    const char* GetHomeDirectory() override;
    const char* GetNonSyncedHomeDirectory() override;
    const char* GetCacheDirectory() override;

private:
    CString home;
    CString nonSyncedHome;
    CString cache;
};
