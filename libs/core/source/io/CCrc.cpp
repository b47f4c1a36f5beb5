/*
 * Computes a CRC-32 with zlib; passing the previous result as crc continues it over data that
 * comes in pieces.
 */
#include "core/io/CCrc.h"

#include <zlib.h>

unsigned int CCrc::GetCrc(const char* data, int length, unsigned int crc)
{
    if (data == nullptr || length <= 0)
        return crc;
    return static_cast<unsigned int>(crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(length)));
}
