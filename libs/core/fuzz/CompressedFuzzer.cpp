// Any bytes given to the compressed-container reader give data or nothing, within bounded memory:
// never more bytes than the header declares, never a declaration beyond the limit.
#include "core/base/CLog.h"
#include "core/io/CCompressedDataUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    unsigned int inflated = 0;
    unsigned char* bytes = CCompressedDataUtil::UncompressData(data, static_cast<unsigned int>(size), inflated);
    if (bytes == nullptr)
    {
        if (inflated != 0)
            std::abort();
        return 0;
    }
    CCompressedDataUtil::SCompressedFileHeader header;
    if (!CCompressedDataUtil::ParseHeader(data, static_cast<unsigned int>(size), header) ||
        header.uncompressedSize > CCompressedDataUtil::MAX_UNCOMPRESSED_SIZE ||
        inflated > static_cast<unsigned int>(header.uncompressedSize))
        std::abort();
    // Every byte counted is there to read.
    volatile unsigned char sink = 0;
    if (inflated > 0)
        sink = bytes[inflated - 1];
    (void)sink;
    delete[] bytes;
    return 0;
}
