#pragma once
// A file system whose home, non-synced home and cache folders are all one folder, mostly a
// test's temporary one.

#include "core/platform/IFileSystem.h"

#include <string>

class FolderFileSystem : public IFileSystem
{
public:
    explicit FolderFileSystem(const std::string& folder) : folder(folder) {}
    const char* GetHomeDirectory() override { return folder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return folder.c_str(); }
    const char* GetCacheDirectory() override { return folder.c_str(); }

private:
    std::string folder;
};
