#include "core/io/CFile.h"

#include "core/base/CLog.h"
#include "core/platform/CFileFolders.h"
#include "core/strings/CString.h"

#include <sys/stat.h>

#include <climits>

namespace
{
// Opening a folder for reading succeeds on Linux; a lookup must not take it for a file.
FILE* OpenRegularFile(const char* path, const char* fileMode)
{
    FILE* handle = std::fopen(path, fileMode);
    if (handle == nullptr)
        return nullptr;
    struct stat status;
    if (fstat(fileno(handle), &status) != 0 || !S_ISREG(status.st_mode))
    {
        std::fclose(handle);
        return nullptr;
    }
    return handle;
}
} // namespace

CFile::CFile(const char* path, EFileMode mode, bool flag) : handle(nullptr), mode(mode) { Open(path, flag); }

CFile::~CFile() { Close(); }

bool CFile::Open(const char* path, bool /*flag*/)
{
    if (handle != nullptr || path == nullptr)
        return false;
    if (CFileFolders::HasParentComponent(path))
    {
        CLog::Error("CFile: refused path with a \"..\" component: %s", path);
        return false;
    }
    switch (mode)
    {
    case FILE_MODE_READ:
        handle = OpenForReading(path);
        break;
    case FILE_MODE_APPEND:
        handle = OpenRegularFile(path, "ab");
        break;
    case FILE_MODE_WRITE:
        handle = OpenRegularFile(path, "wb");
        break;
    }
    return IsOpen();
}

FILE* CFile::OpenForReading(const char* path) const
{
    // A bundle name is read from the bundle folder only: the working folder may hold another
    // bundle (the repository's res/), which must not stand in for a file the chosen one lacks.
    CString bundlePath;
    if (CFileFolders::GetBundlePath(path, bundlePath))
        return OpenRegularFile(bundlePath.Get(), "rb");
    return OpenRegularFile(path, "rb");
}

void CFile::Close()
{
    if (handle != nullptr)
        std::fclose(handle);
    handle = nullptr;
}

bool CFile::IsOpen() const { return handle != nullptr; }

int CFile::GetSize() const
{
    if (handle == nullptr)
        return -1;
    const long position = std::ftell(handle);
    if (position < 0 || std::fseek(handle, 0, SEEK_END) != 0)
        return -1;
    const long size = std::ftell(handle);
    std::fseek(handle, position, SEEK_SET);
    // Sizes travel as int; a larger file is as unreadable as a missing one.
    if (size < 0 || size > INT_MAX)
        return -1;
    return static_cast<int>(size);
}

bool CFile::Seek(int offset) { return handle != nullptr && offset >= 0 && std::fseek(handle, offset, SEEK_SET) == 0; }

int CFile::Read(void* buffer, unsigned int count)
{
    if (handle == nullptr || buffer == nullptr)
        return 0;
    if (count > INT_MAX)
        count = INT_MAX;
    return static_cast<int>(std::fread(buffer, 1, count, handle));
}

int CFile::Write(const void* data, unsigned int size)
{
    if (handle == nullptr || data == nullptr)
        return 0;
    if (size > INT_MAX)
        size = INT_MAX;
    return static_cast<int>(std::fwrite(data, 1, size, handle));
}
