/*
 * Loads a file whole on construction; after a failure it holds no bytes.
 */
#include "core/io/CFileData.h"

#include "core/io/CAppFileUtil.h"

CFileData::CFileData(const char* path, bool flag)
{
    unsigned int size = 0;
    unsigned char* bytes = CAppFileUtil::LoadFileData(path, size, flag);
    data.Set(bytes, size);
}
