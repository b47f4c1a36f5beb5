#include "core/io/CCompressedFileData.h"

#include "core/io/CCompressedDataUtil.h"
#include "core/io/CFileData.h"

CCompressedFileData::CCompressedFileData(const char* path, bool flag)
{
    // The raw bytes go before the constructor returns; only the inflated ones are kept.
    CFileData raw(path, flag);
    if (!raw.IsLoaded())
        return;
    unsigned int size = 0;
    unsigned char* bytes = CCompressedDataUtil::UncompressData(raw.GetData(), raw.GetSize(), size, path);
    data.Set(bytes, size);
}
