#include "xml/CXmlReader.h"

#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"
#include "xml/IXMLParser.h"

namespace
{
bool IsSpace(char c) { return StringUtil::IsWhiteSpace(static_cast<unsigned char>(c)); }

bool StartsWith(const char* text, int position, int length, const char* pattern)
{
    const int n = static_cast<int>(qvStrLen(pattern));
    return length - position >= n && qvStrnCmp(text + position, pattern, static_cast<unsigned long>(n)) == 0;
}

// The index of pattern at or after from, or -1.
int FindPattern(const char* text, int from, int length, const char* pattern)
{
    for (int i = from; i < length; ++i)
    {
        if (StartsWith(text, i, length, pattern))
            return i;
    }
    return -1;
}

unsigned int CountLines(const char* text, int from, int to)
{
    unsigned int lines = 0;
    for (int i = from; i < to; ++i)
    {
        if (text[i] == '\n')
            ++lines;
    }
    return lines;
}

// The markup between '<' and the closing '>' at end: a start tag with its attributes and a
// possible self-closing '/', or an end tag.
void ReadElementTag(IXMLParser& parser, const char* text, int begin, int end, unsigned int line)
{
    int i = begin;
    while (i < end && IsSpace(text[i]))
        ++i;
    const bool isEndTag = i < end && text[i] == '/';
    if (isEndTag)
    {
        ++i;
        while (i < end && IsSpace(text[i]))
            ++i;
    }
    const int nameStart = i;
    while (i < end && !IsSpace(text[i]) && text[i] != '/')
        ++i;
    const char* name = text + nameStart;
    const unsigned int nameLength = static_cast<unsigned int>(i - nameStart);
    if (isEndTag)
    {
        parser.EndTag(name, nameLength, line);
        return;
    }

    parser.StartTag(name, nameLength, line);
    while (i < end)
    {
        while (i < end && IsSpace(text[i]))
            ++i;
        if (i >= end)
            break;
        if (text[i] == '/')
        {
            // The element is closed: what a broken tag holds after the '/' would otherwise go
            // to the parent, or close it too.
            parser.EndTag(name, nameLength, line);
            return;
        }
        const int attributeStart = i;
        while (i < end && !IsSpace(text[i]) && text[i] != '=')
            ++i;
        const int attributeEnd = i;
        while (i < end && text[i] != '"')
            ++i;
        if (i >= end)
            break; // no quoted value: the rest of the tag is ignored
        const int valueStart = i + 1;
        int valueEnd = valueStart;
        while (valueEnd < end && text[valueEnd] != '"')
            ++valueEnd;
        parser.SetTagAttribute(text + attributeStart, static_cast<unsigned int>(attributeEnd - attributeStart),
                               text + valueStart, static_cast<unsigned int>(valueEnd - valueStart));
        i = valueEnd + 1;
    }
}

// The position after the '>' that closes a document type declaration whose name starts at
// from, or length when it never closes. An internal subset in brackets is skipped whole with
// its declarations, comments and quoted literals, which may hold '>' and ']' of their own.
int SkipDocumentType(const char* text, int from, int length)
{
    bool inSubset = false;
    int i = from;
    while (i < length)
    {
        const char c = text[i];
        if (c == '"' || c == '\'')
        {
            int close = i + 1;
            while (close < length && text[close] != c)
                ++close;
            i = close + 1;
        }
        else if (inSubset && StartsWith(text, i, length, "<!--"))
        {
            const int close = FindPattern(text, i + 4, length, "-->");
            i = close < 0 ? length : close + 3;
        }
        else if (c == '[' && !inSubset)
        {
            inSubset = true;
            ++i;
        }
        else if (c == ']' && inSubset)
        {
            inSubset = false;
            ++i;
        }
        else if (c == '>' && !inSubset)
        {
            return i + 1;
        }
        else
        {
            ++i;
        }
    }
    return length;
}

// Reads the markup after a '<' at begin - 1 and returns the position after it.
int ReadTag(IXMLParser& parser, const char* text, int begin, int length, unsigned int& line)
{
    int next;
    if (length - begin >= 6 && StartsWith(text, begin, length, "!--"))
    {
        const int close = FindPattern(text, begin + 3, length, "-->");
        next = close < 0 ? length : close + 3;
    }
    else if (StartsWith(text, begin, length, "?"))
    {
        const int close = FindPattern(text, begin + 1, length, "?>");
        next = close < 0 ? length : close + 2;
    }
    else if (StartsWith(text, begin, length, "!DOCTYPE"))
    {
        next = SkipDocumentType(text, begin + 8, length);
    }
    else
    {
        // The first '>' outside double quotes, so values may hold '>' and '/'.
        int close = begin;
        bool quoted = false;
        while (close < length && (quoted || text[close] != '>'))
        {
            if (text[close] == '"')
                quoted = !quoted;
            ++close;
        }
        if (close >= length)
        {
            next = length; // a tag that never closes: nothing more to read
        }
        else
        {
            ReadElementTag(parser, text, begin, close, line);
            next = close + 1;
        }
    }
    line += CountLines(text, begin, next);
    return next;
}
} // namespace

void CXmlReader::ReadXml(IXMLParser& parser, const char* text, int length)
{
    if (text == nullptr || length <= 0)
        return;
    unsigned int line = 1;
    int position = 0;
    while (position < length)
    {
        while (position < length && IsSpace(text[position]))
        {
            if (text[position] == '\n')
                ++line;
            ++position;
        }
        if (position >= length)
            break;
        if (text[position] != '<')
        {
            // A text run up to the next '<', trailing whitespace included; text with no '<'
            // after it is dropped.
            int lessThan = position;
            while (lessThan < length && text[lessThan] != '<')
                ++lessThan;
            if (lessThan >= length)
                break;
            parser.SetTagValue(text + position, static_cast<unsigned int>(lessThan - position), line);
            line += CountLines(text, position, lessThan);
            position = lessThan;
            continue;
        }
        position = ReadTag(parser, text, position + 1, length, line);
    }
}
