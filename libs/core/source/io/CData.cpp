/*
 * Owns one heap block, which must come from new[] because it is released with delete[].
 */
#include "core/io/CData.h"

void CData::Set(unsigned char* bytes, unsigned int byteCount)
{
    // Releasing first would free the very block that is to be kept.
    if (bytes == data)
    {
        size = bytes != nullptr ? byteCount : 0;
        return;
    }
    Release();
    data = bytes;
    size = bytes != nullptr ? byteCount : 0;
}

void CData::Release()
{
    delete[] data;
    data = nullptr;
    size = 0;
}
