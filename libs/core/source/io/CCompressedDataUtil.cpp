/*
 * Inflates data that starts with its uncompressed size in decimal digits and a colon, followed by
 * a zlib stream. The header is parsed first, and its size is checked against a fixed limit and
 * against what the stream could hold at most before memory is reserved. The stream must then end
 * within that room. On success the caller owns the block and releases it with delete[]; on failure
 * it gets null and size 0.
 */
#include "core/io/CCompressedDataUtil.h"

#include "core/base/CLog.h"

#include <zlib.h>

#include <climits>
#include <new>

namespace
{
// Counts the colon too, which leaves room for 15 digits at most.
const unsigned int MAX_HEADER_LENGTH = 16;

// Deflate emits at most 258 bytes per two bits of input, so a stream of n bytes inflates to
// at most 1032 * n bytes; a larger declaration is a lie that must not size the allocation.
const unsigned long long MAX_INFLATE_RATIO = 1032;
const unsigned long long INFLATE_SLACK = 1024;
} // namespace

bool CCompressedDataUtil::ParseHeader(const unsigned char* data, unsigned int length, SCompressedFileHeader& header)
{
    if (data == nullptr)
        return false;
    long long value = 0;
    for (unsigned int i = 0; i < length && i < MAX_HEADER_LENGTH; ++i)
    {
        const unsigned char c = data[i];
        if (c == ':')
        {
            // "1234:" gives a size of 1234 and an offset of 5, the first byte of the stream. A
            // number too large for int is held at INT_MAX for the caller's limit check.
            header.uncompressedSize = value > INT_MAX ? INT_MAX : static_cast<int>(value);
            header.offset = static_cast<int>(i) + 1;
            return true;
        }
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0'); // at most 15 digits: no overflow
    }
    return false;
}

unsigned char* CCompressedDataUtil::UncompressData(const unsigned char* data, unsigned int length, unsigned int& size,
                                                   const char* source)
{
    size = 0;
    if (source == nullptr)
        source = "compressed data";
    SCompressedFileHeader header;
    if (!ParseHeader(data, length, header))
    {
        CLog::Error("%s: no size and colon in the first %u bytes", source, MAX_HEADER_LENGTH);
        return nullptr;
    }
    if (header.uncompressedSize > MAX_UNCOMPRESSED_SIZE)
    {
        CLog::Error("%s: declares %d bytes, more than the %d allowed", source, header.uncompressedSize,
                    MAX_UNCOMPRESSED_SIZE);
        return nullptr;
    }

    // Cannot wrap around: the colon was found inside the data, so the offset is at most length.
    const unsigned int streamLength = length - static_cast<unsigned int>(header.offset);
    const unsigned long long bound = streamLength * MAX_INFLATE_RATIO + INFLATE_SLACK;
    const unsigned int declared = static_cast<unsigned int>(header.uncompressedSize);
    // A stream of 100 bytes has a bound of 100 * 1032 + 1024 = 104224, so a declared 1000000
    // reserves only 104224 bytes, while a declared 5000 reserves 5000.
    const unsigned int capacity = declared < bound ? declared : static_cast<unsigned int>(bound);
    // One byte at least, so that zlib always has a valid output pointer.
    unsigned char* output = new (std::nothrow) unsigned char[capacity > 0 ? capacity : 1];
    if (output == nullptr)
    {
        CLog::Error("%s: no memory for %u bytes", source, capacity);
        return nullptr;
    }

    z_stream stream = {};
    stream.next_in = const_cast<Bytef*>(data + header.offset);
    stream.avail_in = streamLength;
    stream.next_out = output;
    stream.avail_out = capacity;
    int result = inflateInit(&stream);
    if (result != Z_OK)
    {
        CLog::Error("%s: zlib could not start (%d)", source, result);
        delete[] output;
        return nullptr;
    }
    // All input and all output room are given at once, so this single call has to reach
    // Z_STREAM_END; a stream cut short or too large for the room does not.
    result = inflate(&stream, Z_FINISH);
    const unsigned long produced = stream.total_out;
    const bool outputFull = stream.avail_out == 0;
    inflateEnd(&stream);

    if (result != Z_STREAM_END)
    {
        // Full output proves a wrong declaration only if the room was the declared size and not
        // the smaller bound.
        if (result == Z_BUF_ERROR && outputFull && capacity == declared)
            CLog::Error("%s: holds more than the %u bytes it declares", source, declared);
        else
            CLog::Error("%s: damaged or truncated zlib stream (%d)", source, result);
        delete[] output;
        return nullptr;
    }
    if (produced < declared)
        CLog::Warning("%s: declares %u bytes but holds %lu", source, declared, produced);
    // The real count, which may be below the declared one.
    size = static_cast<unsigned int>(produced);
    return output;
}
