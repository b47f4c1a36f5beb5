/*
 * Reads a whole file into a new heap block. The caller gets either null with size 0, or a block to
 * release with delete[] and the number of bytes really read in size.
 */
#include "core/io/CAppFileUtil.h"

#include "core/base/CLog.h"
#include "core/io/CFile.h"

#include <new>

unsigned char* CAppFileUtil::LoadFileData(const char* path, unsigned int& size, bool flag)
{
    size = 0;
    if (path == nullptr)
        return nullptr;
    CFile file(path, CFile::FILE_MODE_READ, flag);
    if (!file.IsOpen())
    {
        CLog::Error("Cannot open file %s", path);
        return nullptr;
    }
    const int fileSize = file.GetSize();
    if (fileSize < 0)
    {
        CLog::Error("Cannot read the size of file %s", path);
        return nullptr;
    }
    if (fileSize == 0)
    {
        CLog::Warning("File %s is empty", path);
        return nullptr;
    }
    unsigned char* bytes = new (std::nothrow) unsigned char[fileSize];
    if (bytes == nullptr)
    {
        CLog::Error("No memory for the %d bytes of file %s", fileSize, path);
        return nullptr;
    }
    const int read = file.Read(bytes, static_cast<unsigned int>(fileSize));
    if (read != fileSize)
        CLog::Error("Read %d of the %d bytes of file %s", read, fileSize, path);
    // A short read is logged above but still handed on with its smaller size; only a read that
    // brings nothing counts as a failure.
    if (read <= 0)
    {
        delete[] bytes;
        return nullptr;
    }
    size = static_cast<unsigned int>(read);
    return bytes;
}
