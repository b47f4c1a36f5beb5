/*
 * Fills a CHashProperties from text made of words separated by white space, taken in turn as key
 * and value, with comments running from # to the end of the line. Each word is copied into a fixed
 * buffer, and the look of the value decides which of the four typed tables receives it under the
 * hash of its key. Nothing is cleared first, so several files can be loaded into the same
 * properties.
 */
#include "core/io/CHashPropertiesLoader.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/io/CHashProperties.h"
#include "core/strings/StringUtil.h"
#include "core/strings/qvString.h"

namespace
{
// Stops at white space only, so a # inside a word, as in "a#b", belongs to the word and starts no
// comment.
unsigned int WordLength(const unsigned char* data, unsigned int length)
{
    unsigned int n = 0;
    while (n < length && !StringUtil::IsWhiteSpace(data[n]))
        ++n;
    return n;
}

// A terminated copy in buffer, cut to the buffer's size.
int CopyWord(const unsigned char* data, unsigned int length, char (&buffer)[CHashPropertiesLoader::MAX_WORD_LENGTH + 1])
{
    unsigned int count = length;
    if (count > static_cast<unsigned int>(CHashPropertiesLoader::MAX_WORD_LENGTH))
    {
        count = CHashPropertiesLoader::MAX_WORD_LENGTH;
        CLog::Warning("Properties: a word of %u bytes is cut to %u", length, count);
    }
    if (count > 0)
        qvMemCpy(buffer, data, count);
    // The buffer has one byte more than the longest word, so the terminator fits after a cut word
    // too.
    buffer[count] = '\0';
    return static_cast<int>(count);
}

// The type follows from the value alone, so a key given first as 1 and later as 1.5 ends up in
// both the int and the float table; readers must ask for the right type.
void Store(CHashProperties& properties, const char* key, const char* value, int valueLength)
{
    const CStringId id = CStringId::FromValue(CStringId::CalculateFNV(key));
    // The order of the tests matters: a text that passes several of them is stored under the
    // first, and only what fails all three becomes a string.
    if (StringUtil::IsInt(value, valueLength))
        properties.GetInts().Set(id, qvAtoi(value));
    else if (StringUtil::IsFloat(value, valueLength))
        properties.GetFloats().Set(id, StringUtil::Atof(value, valueLength));
    else if (StringUtil::IsBool(value, valueLength))
        properties.GetBools().Set(id, StringUtil::GetBool(value, valueLength));
    else
        properties.GetStrings().Set(id, CString(value));
}
} // namespace

void CHashPropertiesLoader::Load(CHashProperties* properties, const char* path)
{
    if (properties == nullptr)
        return;
    CFileData file(path, true);
    // A file that cannot be loaded leaves the properties as they were.
    if (file.IsLoaded())
        Load(properties, file.GetData(), file.GetSize());
}

void CHashPropertiesLoader::Load(CHashProperties* properties, const unsigned char* data, unsigned int length)
{
    if (properties == nullptr || data == nullptr)
        return;
    char key[MAX_WORD_LENGTH + 1];
    char value[MAX_WORD_LENGTH + 1];
    unsigned int position = 0;
    while (position < length)
    {
        unsigned int count = 0;
        ReadWhiteSpacesAndComments(data + position, length - position, count);
        position += count;
        // Reached when only white space or comments were left after the last pair.
        if (position >= length)
            break;
        // At least 1, since the skipping above stopped at a byte that is not white space; this
        // keeps the loop moving forward.
        const unsigned int keyLength = WordLength(data + position, length - position);
        CopyWord(data + position, keyLength, key);
        // Advances by the full length, not the copied one, so the rest of a cut word is not taken
        // for the value.
        position += keyLength;

        // A comment may stand between a key and its value.
        ReadWhiteSpacesAndComments(data + position, length - position, count);
        position += count;
        const unsigned int valueLength = WordLength(data + position, length - position);
        const int storedLength = CopyWord(data + position, valueLength, value);
        position += valueLength;
        Store(*properties, key, value, storedLength);
    }
}

// Runs of white space and comments may alternate in any order; count ends at the first byte of a
// word or at length.
void CHashPropertiesLoader::ReadWhiteSpacesAndComments(const unsigned char* data, unsigned int length,
                                                       unsigned int& count)
{
    count = 0;
    while (count < length)
    {
        if (StringUtil::IsWhiteSpace(data[count]))
        {
            ++count;
        }
        else if (data[count] == '#')
        {
            unsigned int comment = 0;
            ReadToEol(data + count, length - count, comment);
            count += comment;
        }
        else
        {
            break;
        }
    }
}

// Counts the rest of the line and the line ends directly after it, so a two-byte line end or empty
// lines go in one step. Text without a final line end stops at length.
void CHashPropertiesLoader::ReadToEol(const unsigned char* data, unsigned int length, unsigned int& count)
{
    unsigned int i = 0;
    while (i < length && !StringUtil::IsEol(data[i]))
        ++i;
    while (i < length && StringUtil::IsEol(data[i]))
        ++i;
    count = i;
}
