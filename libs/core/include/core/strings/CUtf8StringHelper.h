#pragma once
// Counting and decoding the characters of NUL-terminated UTF-8 text. A character starts at
// every byte that is not a continuation byte (0x80-0xBF).

class CUtf8StringHelper
{
public:
    struct SCharCode
    {
        int code;
        int length; // bytes taken by the character
    };

    static int CountNumCharacters(const char* text);
    // The byte offset of character n (from 0), or -1 when the text has n or fewer characters.
    static int GetCharPosition(const char* text, int n);
    // The character at text. The NUL, a continuation byte, 0xF8-0xFF and a sequence cut by
    // the NUL give {0, 1}. Continuation bytes are not checked beyond being non-NUL.
    static SCharCode GetCharCode(const char* text);

    static bool IsContinuationByte(unsigned char c) { return c >= 0x80 && c <= 0xBF; }
};
