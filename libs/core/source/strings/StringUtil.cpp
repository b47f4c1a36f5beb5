/*
 * Works on C strings and on character spans given as a pointer and a length: copying, classifying,
 * converting to numbers and searching. The number conversions go through a terminated stack copy,
 * because qvAtoi and qvAtof read up to a terminator and a span need not have one. Overloads that
 * take only a terminated string measure it and forward to the span version. The searches return an
 * offset from the start of the text, or -1 without a match.
 */
#include "core/strings/StringUtil.h"

#include "core/strings/qvString.h"

namespace
{
// Conversions copy the span into a stack buffer of this size, terminated.
constexpr int CONVERSION_BUFFER_SIZE = 64;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps at most 63 characters so that the terminator still fits: a length of 100 copies 63 and
// ends the text at index 63. Null data or a negative length yields an empty string, which converts
// to 0.
int CopyForConversion(const char* data, int length, char (&buffer)[CONVERSION_BUFFER_SIZE])
{
    int count = length < CONVERSION_BUFFER_SIZE - 1 ? length : CONVERSION_BUFFER_SIZE - 1;
    if (count < 0 || data == nullptr)
        count = 0;
    if (count > 0)
        qvMemCpy(buffer, data, static_cast<unsigned long>(count));
    buffer[count] = '\0';
    return count;
}
} // namespace

namespace StringUtil
{
char* Copy(const char* text)
{
    if (text == nullptr)
        return nullptr;
    return Copy(text, static_cast<int>(qvStrLen(text)));
}

// The caller owns the result and frees it with delete[]. Null data gives null, whereas a zero or
// negative length gives an allocated empty string.
char* Copy(const char* data, int length)
{
    if (data == nullptr)
        return nullptr;
    if (length < 0)
        length = 0;
    char* copy = new char[length + 1];
    if (length > 0)
        qvMemCpy(copy, data, static_cast<unsigned long>(length));
    copy[length] = '\0';
    return copy;
}

bool IsEol(unsigned char c) { return c == 10 || c == 13; }

// Vertical tab and form feed do not count, unlike with the C function isspace.
bool IsWhiteSpace(unsigned char c) { return c == 9 || c == 10 || c == 13 || c == 32; }

bool IsInt(const char* data, int length)
{
    if (data == nullptr || length < 1)
        return false;
    for (int i = 0; i < length; ++i)
    {
        // A minus is skipped only in front of something else: "-5" passes, while a lone "-"
        // reaches the digit test and fails.
        if (i == 0 && data[i] == '-' && length > 1)
            continue;
        if (!IsDigit(data[i]))
            return false;
    }
    return true;
}

// Accepts digits, one optional point and a leading minus. A plus sign or an exponent is refused,
// so "1e5" is no float here.
bool IsFloat(const char* data, int length)
{
    if (data == nullptr || length < 1)
        return false;
    int points = 0;
    for (int i = 0; i < length; ++i)
    {
        const char c = data[i];
        if (i == 0 && c == '-' && length > 1)
            continue;
        if (c == '.')
        {
            if (++points > 1)
                return false;
            continue;
        }
        if (!IsDigit(c))
            return false;
    }
    return true;
}

int Atoi(const char* data, int length)
{
    char buffer[CONVERSION_BUFFER_SIZE];
    CopyForConversion(data, length, buffer);
    return qvAtoi(buffer);
}

float Atof(const char* data, int length)
{
    char buffer[CONVERSION_BUFFER_SIZE];
    CopyForConversion(data, length, buffer);
    return qvAtof(buffer);
}

bool IsBool(const char* text, int length)
{
    if (text == nullptr)
        return false;
    // The length selects the word, but qvStrCmp compares up to the terminator, so text has to end
    // right after the word to match.
    if (length == 5)
        return qvStrCmp(text, "false") == 0;
    if (length == 4)
        return qvStrCmp(text, "true") == 0;
    return false;
}

// Text that is no boolean at all also reads as false; IsBool tells the two apart.
bool GetBool(const char* text, int length) { return text != nullptr && length == 4 && qvStrCmp(text, "true") == 0; }

int Find(const char* begin, const char* end, const char* pattern)
{
    if (begin == nullptr || end == nullptr || pattern == nullptr || pattern[0] == '\0')
        return -1;
    const long last = end - begin; // the byte at end may complete a match
    for (long start = 0; start <= last; ++start)
    {
        long i = 0;
        while (pattern[i] != '\0' && start + i <= last && begin[start + i] == pattern[i])
            ++i;
        if (pattern[i] == '\0')
            return static_cast<int>(start);
    }
    return -1;
}

int Find(const char* text, const char* pattern)
{
    if (text == nullptr)
        return -1;
    // The end passed here is the terminator, which no pattern character equals, so including it
    // adds no match.
    return Find(text, text + qvStrLen(text), pattern);
}

int FindLast(const char* begin, const char* end, const char* pattern)
{
    if (begin == nullptr || end == nullptr || pattern == nullptr || pattern[0] == '\0')
        return -1;
    // Going backwards makes the first hit the rightmost one: "ab" in "abab" fails at 3 and is
    // found at 2.
    for (long start = (end - begin) - 1; start >= 0; --start)
    {
        const char* candidate = begin + start;
        long i = 0;
        while (pattern[i] != '\0' && candidate[i] == pattern[i])
            ++i;
        if (pattern[i] == '\0')
            return static_cast<int>(start);
    }
    return -1;
}

int FindLast(const char* text, const char* pattern)
{
    if (text == nullptr)
        return -1;
    return FindLast(text, text + qvStrLen(text), pattern);
}

bool StartsWith(const char* text, const char* prefix)
{
    if (text == nullptr || prefix == nullptr)
        return false;
    // Only as many characters as the prefix has are compared, so an empty prefix matches any text
    // that is not null.
    return qvStrnCmp(text, prefix, qvStrLen(prefix)) == 0;
}
} // namespace StringUtil
