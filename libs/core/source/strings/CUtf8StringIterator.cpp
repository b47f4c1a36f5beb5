/*
 * Walks through UTF-8 text with a cursor made of a byte offset and a character index, which must
 * always move together. GetNextChar reads forward, while the calls that take an index move the
 * same cursor through MoveTo. The text is held by pointer, so it must outlive the iterator.
 */
#include "core/strings/CUtf8StringIterator.h"

#include "core/strings/CUtf8StringHelper.h"

CUtf8StringIterator::CUtf8StringIterator(const char* text)
    : text(text != nullptr ? text : ""), bytePosition(0), charIndex(0)
{
}

// At a code of 0 the cursor stays where it is, so further calls return 0 again.
int CUtf8StringIterator::GetNextChar()
{
    const CUtf8StringHelper::SCharCode c = CUtf8StringHelper::GetCharCode(text + bytePosition);
    if (c.code != 0)
    {
        bytePosition += c.length;
        ++charIndex;
    }
    return c.code;
}

int CUtf8StringIterator::GetCharCode(int n)
{
    if (!MoveTo(n))
        return 0;
    // The checked decoder: a sequence cut by the NUL gives 0 instead of reading past the text.
    return CUtf8StringHelper::GetCharCode(text + bytePosition).code;
}

// Returns 0 both for character 0 and for an index that does not exist.
int CUtf8StringIterator::GetCharPosition(int n) { return MoveTo(n) ? bytePosition : 0; }

int CUtf8StringIterator::CountNumChars() const { return CUtf8StringHelper::CountNumCharacters(text); }

bool CUtf8StringIterator::MoveTo(int n)
{
    if (n < 0)
        return false;
    // The cursor only runs forward, so an earlier character means a new start from the first byte.
    // Rising indexes avoid that.
    if (n < charIndex)
    {
        bytePosition = 0;
        charIndex = 0;
    }
    while (charIndex < n)
    {
        if (text[bytePosition] == '\0')
            return false;
        ++bytePosition;
        while (CUtf8StringHelper::IsContinuationByte(static_cast<unsigned char>(text[bytePosition])))
            ++bytePosition;
        ++charIndex;
    }
    // An n equal to the character count leaves the cursor on the NUL and gives false.
    return text[bytePosition] != '\0';
}
