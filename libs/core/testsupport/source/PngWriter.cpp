/*
 * Writes an RGBA picture as a PNG file. The rows are packed into one zlib stream, the whole file
 * is put together in memory from its chunks, and only then is it written to disk.
 */
#include "coretest/PngWriter.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// Most significant byte first, as PNG wants its numbers: 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length has been written, because the CRC must not cover the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}
} // namespace

bool WritePng(const char* path, int width, int height, const unsigned char* rgba)
{
    if (path == nullptr || rgba == nullptr || width <= 0 || height <= 0)
        return false;
    // Each row starts with filter type 0 (none).
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> raw;
    // One byte more per row for the filter type: 2 by 2 pixels take (8 + 1) * 2 = 18 bytes.
    raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0);
        const unsigned char* row = rgba + rowBytes * static_cast<size_t>(y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    // Holds the worst-case size going into compress2 and the real size coming out, which is why
    // the buffer is cut down afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    // 8 bits per channel, colour type 6 (RGBA), deflate, standard filters, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    // Opened only after packing has succeeded, so a failure there leaves an existing file
    // untouched.
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // The close stands first so that it also runs after a failed write; buffered bytes may reach
    // the disk only now, so its result counts too.
    return std::fclose(out) == 0 && written;
}
