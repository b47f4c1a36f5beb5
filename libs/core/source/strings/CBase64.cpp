/*
 * Converts bytes to Base64 text and back, working in groups of three bytes and four characters
 * through one 24-bit number. Decode is strict: the length must be a multiple of four, and line
 * breaks or other characters outside the alphabet make it fail.
 */
#include "core/strings/CBase64.h"

#include <cstring>

namespace
{
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DecodeCharacter(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

CString CBase64::Encode(const void* data, unsigned int size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    // Rounds up to whole groups: 1 to 3 bytes need 4 characters, and 4 bytes need 8.
    text.reserve(4 * ((static_cast<size_t>(size) + 2) / 3));
    for (unsigned int i = 0; i < size; i += 3)
    {
        const unsigned int remaining = size - i;
        unsigned int group = static_cast<unsigned int>(bytes[i]) << 16;
        if (remaining > 1)
            group |= static_cast<unsigned int>(bytes[i + 1]) << 8;
        if (remaining > 2)
            group |= bytes[i + 2];
        text += ALPHABET[(group >> 18) & 63];
        text += ALPHABET[(group >> 12) & 63];
        // Missing bytes count as zero bits and their characters become '='. The single byte "M" is
        // 0x4D0000 as a group, which gives the indexes 19 and 16 and the text "TQ==".
        text += remaining > 1 ? ALPHABET[(group >> 6) & 63] : '=';
        text += remaining > 2 ? ALPHABET[group & 63] : '=';
    }
    return CString(text.c_str());
}

// An empty text succeeds with empty output, so a caller that needs data must test for that. After
// a failure out is empty, because the bytes are gathered aside and swapped in at the end.
bool CBase64::Decode(const char* text, std::string& out)
{
    out.clear();
    if (text == nullptr)
        return false;
    const size_t length = std::strlen(text);
    if (length % 4 != 0)
        return false;
    std::string bytes;
    bytes.reserve(length / 4 * 3);
    for (size_t i = 0; i < length; i += 4)
    {
        const bool last = i + 4 == length;
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k)
        {
            const char c = text[i + k];
            // Padding is accepted only as the third or fourth character of the last group.
            if (c == '=' && last && k >= 2)
            {
                values[k] = 0;
                ++padding;
                continue;
            }
            // Nothing but padding may follow padding.
            if (padding > 0)
                return false;
            values[k] = DecodeCharacter(c);
            if (values[k] < 0)
                return false;
        }
        const unsigned int group = (static_cast<unsigned int>(values[0]) << 18) |
                                   (static_cast<unsigned int>(values[1]) << 12) |
                                   (static_cast<unsigned int>(values[2]) << 6) | static_cast<unsigned int>(values[3]);
        bytes += static_cast<char>((group >> 16) & 0xff);
        // Each '=' takes one byte off the group, so "TQ==" gives one byte.
        if (padding < 2)
            bytes += static_cast<char>((group >> 8) & 0xff);
        if (padding < 1)
            bytes += static_cast<char>(group & 0xff);
    }
    out.swap(bytes);
    return true;
}
