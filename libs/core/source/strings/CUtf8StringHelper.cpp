/*
 * Counts, finds and decodes UTF-8 characters in NUL-terminated text. Counting and finding rest on
 * one rule: each byte that is not a continuation byte starts a character.
 */
#include "core/strings/CUtf8StringHelper.h"

int CUtf8StringHelper::CountNumCharacters(const char* text)
{
    if (text == nullptr)
        return 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (!IsContinuationByte(static_cast<unsigned char>(*p)))
            ++count;
    }
    return count;
}

// Returns a byte offset: in "éa" character 1 is at 2, since é takes two bytes. An n at or past the
// character count gives -1.
int CUtf8StringHelper::GetCharPosition(const char* text, int n)
{
    if (text == nullptr || n < 0)
        return -1;
    int count = 0;
    for (int i = 0; text[i] != '\0'; ++i)
    {
        if (IsContinuationByte(static_cast<unsigned char>(text[i])))
            continue;
        if (count == n)
            return i;
        ++count;
    }
    return -1;
}

// Code 0 with length 1 stands for null, the end of the text and a sequence that cannot be decoded.
CUtf8StringHelper::SCharCode CUtf8StringHelper::GetCharCode(const char* text)
{
    const SCharCode invalid = {0, 1};
    if (text == nullptr)
        return invalid;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text);
    int length;
    int code;
    if (b[0] >= 0x01 && b[0] <= 0x7F)
        return {b[0], 1};
    if (b[0] >= 0xC0 && b[0] <= 0xDF)
    {
        length = 2;
        code = b[0] & 0x1F;
    }
    else if (b[0] >= 0xE0 && b[0] <= 0xEF)
    {
        length = 3;
        code = b[0] & 0x0F;
    }
    else if (b[0] >= 0xF0 && b[0] <= 0xF7)
    {
        length = 4;
        code = b[0] & 0x07;
    }
    else
    {
        return invalid;
    }
    // Stops at the NUL, so a cut sequence never reads past the text.
    for (int i = 1; i < length; ++i)
    {
        if (b[i] == 0)
            return invalid;
        // Each further byte adds its low six bits. For é, C3 A9, the lead byte gives 3, and 3 * 64
        // + 0x29 is 0xE9.
        code = (code << 6) | (b[i] & 0x3F);
    }
    return {code, length};
}
