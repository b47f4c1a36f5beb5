/*
 * Hands out the game's folders as C strings and tries to create each one before its path is
 * returned. Every getter stores its result in a member of its own and returns that member's text.
 * The non-synced folder lies below the documents folder, which also stands in for it when it
 * cannot be made.
 */
#include "platform/CFileSystemIos.h"

#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"

#include <filesystem>
#include <string>

namespace
{
const char* const NON_SYNCED_FOLDER = "QVNoSync/";

// True when the folder exists afterwards.
bool MakeFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories also returns false for a folder that was already there, so its result
    // cannot tell success from failure; is_directory decides instead.
    return std::filesystem::is_directory(path, error);
}
} // namespace

const char* CFileSystemIos::GetHomeDirectory()
{
    const char* documents = CFileFolders::GetDocumentsDirectory();
    if (!MakeFolder(documents))
        CLog::Error("CFileSystemIos: cannot create the documents folder %s", documents);
    home.Set(documents);
    return home.Get();
}

const char* CFileSystemIos::GetNonSyncedHomeDirectory()
{
    // No separator is added, so the documents path has to end in a slash: /d/ gives /d/QVNoSync/.
    const std::string path = std::string(GetHomeDirectory()) + NON_SYNCED_FOLDER;
    // Nothing here takes backups, so there is no flag to set on the folder.
    if (!MakeFolder(path))
    {
        CLog::Warning("CFileSystemIos: cannot create %s; using the documents folder", path.c_str());
        nonSyncedHome.Set(home.Get());
        return nonSyncedHome.Get();
    }
    nonSyncedHome.Set(path.c_str());
    return nonSyncedHome.Get();
}

const char* CFileSystemIos::GetCacheDirectory()
{
    const char* caches = CFileFolders::GetCacheDirectory();
    if (!MakeFolder(caches))
        CLog::Error("CFileSystemIos: cannot create the cache folder %s", caches);
    cache.Set(caches);
    return cache.Get();
}
