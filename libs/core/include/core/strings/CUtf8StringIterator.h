#pragma once
// Walks one UTF-8 text character by character for the font code. The text is borrowed.

class CUtf8StringIterator
{
public:
    explicit CUtf8StringIterator(const char* text);

    // The character at the cursor, after which the cursor moves on; 0 at the end or at a byte
    // that does not decode, and the cursor then stays.
    int GetNextChar();
    // The code of character n; the cursor moves onto it (back to the start first when n lies
    // behind it). 0 when the text ends first or the character does not decode.
    int GetCharCode(int n);
    // The byte offset of character n, leaving the cursor on it; 0 when the text ends first.
    int GetCharPosition(int n);
    int CountNumChars() const;

private:
    // Moves the cursor onto character n; false when the text ends first.
    bool MoveTo(int n);

    const char* text;
    int bytePosition;
    int charIndex;
};
