/*
 * Percent-encodes a text for use as a URL parameter. Letters, digits and - _ . ~ stay as they are
 * and any other byte becomes % with two hex digits, so a space turns into %20.
 */
#include "core/strings/CUrl.h"

namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}
} // namespace

// Returns the length written, which is below size, or size itself when the text was cut. With a
// size of 4, "a" fits and returns 1, while "ab" stops after the 'a' and returns 4. A null text
// counts as empty.
int CUrl::EncodeUrlParameter(const char* text, char* buffer, unsigned int size)
{
    static const char HEX_DIGITS[] = "0123456789ABCDEF";
    if (buffer == nullptr || size == 0)
        return 0;
    unsigned int out = 0;
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p)
    {
        // Tested before every byte, whatever it needs, in sums so that a tiny size cannot wrap.
        if (out + 3 >= size)
        {
            buffer[out < size ? out : size - 1] = '\0';
            return static_cast<int>(size);
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (IsUnreserved(c))
        {
            buffer[out++] = static_cast<char>(c);
        }
        else
        {
            buffer[out++] = '%';
            buffer[out++] = HEX_DIGITS[c >> 4];
            buffer[out++] = HEX_DIGITS[c & 0x0F];
        }
    }
    buffer[out] = '\0';
    return static_cast<int>(out);
}
