#include "jsonrpc/http/CCoDecZlib.h"

#include <zlib.h>

namespace Http
{
unsigned int CCoDecZlib::Compress(char*& out, unsigned int& outLength, const char* in, unsigned int inLength)
{
    out = nullptr;
    outLength = 0;
    z_stream stream = {};
    // Window bits 15 + 16: a 32 KB window with the gzip wrapper.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return 0;
    // The bound covers the wrapper too, so one Z_FINISH call always completes.
    const uLong capacity = deflateBound(&stream, inLength) + 32;
    char* buffer = new char[capacity];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
    stream.avail_in = in != nullptr ? inLength : 0;
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = static_cast<uInt>(capacity);
    const int result = deflate(&stream, Z_FINISH);
    const uLong total = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
    {
        delete[] buffer;
        return 0;
    }
    out = buffer;
    outLength = static_cast<unsigned int>(total);
    return outLength;
}
} // namespace Http
