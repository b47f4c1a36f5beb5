// Any bytes given to the compressed-container reader give data or nothing, within bounded memory.
#include "core/base/CLog.h"
#include "core/io/CCompressedDataUtil.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    unsigned int inflated = 0;
    unsigned char* bytes = CCompressedDataUtil::UncompressData(data, static_cast<unsigned int>(size), inflated);
    volatile unsigned char sink = 0;
    if (bytes != nullptr && inflated > 0)
        sink = bytes[inflated - 1];
    (void)sink;
    delete[] bytes;
    return 0;
}
