/*
 * Encodes the numbers and texts of the store's files. Numbers take four bytes, lowest first,
 * whatever the byte order of the machine: 258 is stored as 02 01 00 00.
 */
#include "core/store/StoreFileFormat.h"

#include "core/io/CDataBuffer.h"

#include <cstring>

namespace StoreFileFormat
{
bool ReadInt(CDataBuffer& buffer, int32_t& value)
{
    unsigned char bytes[4];
    if (buffer.Read(bytes, 4) != 4)
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    return true;
}

// The result points into data, so data must be the bytes the buffer reads from and must outlive
// the text. The stored size counts the closing NUL, hence at least 1, and that NUL is checked so
// that string functions stop inside the data.
const char* ReadText(CDataBuffer& buffer, const unsigned char* data)
{
    int32_t size = 0;
    if (!ReadInt(buffer, size) || size < 1 || size > buffer.GetSize() - buffer.GetPosition())
        return nullptr;
    const char* text = reinterpret_cast<const char*>(data + buffer.GetPosition());
    if (text[size - 1] != '\0')
        return nullptr;
    buffer.Seek(size);
    return text;
}

void AppendInt(std::string& out, int32_t value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((bits >> shift) & 0xff);
}

// "ab" is stored as the size 3, then 'a', 'b' and the NUL.
void AppendText(std::string& out, const char* text)
{
    const size_t length = std::strlen(text) + 1;
    AppendInt(out, static_cast<int32_t>(length));
    out.append(text, length);
}
} // namespace StoreFileFormat
