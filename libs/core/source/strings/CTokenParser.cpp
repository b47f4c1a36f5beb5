/*
 * Splits text at white space into quoted strings, numbers and words. Tokenize tries
 * ReadStringToken at each start and falls back to ReadToken; both report how many bytes they used.
 * The parser owns the tokens and deletes them in its destructor, and a further Tokenize call adds
 * to those already there.
 */
#include "core/strings/CTokenParser.h"

#include "core/strings/StringUtil.h"

namespace
{
// Only the first 63 bytes of a number are converted.
const unsigned int MAX_NUMBER_LENGTH = 63;
} // namespace

CTokenParser::~CTokenParser()
{
    for (SToken* token : tokens)
        delete token;
}

void CTokenParser::Tokenize(const unsigned char* data, unsigned int length)
{
    if (data == nullptr)
        return;
    unsigned int position = 0;
    while (position < length)
    {
        if (StringUtil::IsWhiteSpace(data[position]))
        {
            ++position;
            continue;
        }
        unsigned int consumed = 0;
        SToken* token = ReadStringToken(data + position, length - position, consumed);
        if (token == nullptr)
            token = ReadToken(data + position, length - position, consumed);
        if (token != nullptr)
            tokens.PushBack(token);
        // Moves by at least one byte, so the loop ends whatever the readers report.
        position += consumed > 0 ? consumed : 1;
    }
}

// The quotes are left out of the text but counted in consumed: "ab" in quotes gives two characters
// and consumes 4. There are no escapes, and white space between the quotes is kept.
CTokenParser::SToken* CTokenParser::ReadStringToken(const unsigned char* data, unsigned int length,
                                                    unsigned int& consumed)
{
    consumed = 0;
    if (length == 0 || data[0] != '"')
        return nullptr;
    unsigned int close = 1;
    while (close < length && data[close] != '"')
        ++close;
    // Without a closing quote, or with nothing between the quotes, the input goes to ReadToken,
    // which keeps the quote characters as part of its run.
    if (close >= length || close == 1)
        return nullptr;
    SToken* token = new SToken();
    token->kind = TOKEN_STRING;
    token->number = 0.0f;
    token->text.Set(reinterpret_cast<const char*>(data + 1), static_cast<int>(close - 1));
    consumed = close + 1;
    return token;
}

// Only white space ends the run, so a quote in the middle of a word stays in it. A number token
// carries its value and no text; a word carries its text and the number 0.
CTokenParser::SToken* CTokenParser::ReadToken(const unsigned char* data, unsigned int length, unsigned int& consumed)
{
    unsigned int n = 0;
    while (n < length && !StringUtil::IsWhiteSpace(data[n]))
        ++n;
    consumed = n;
    if (n == 0)
        return nullptr;
    const char* text = reinterpret_cast<const char*>(data);
    SToken* token = new SToken();
    token->number = 0.0f;
    // IsFloat looks at the whole run; the conversion takes its first bytes.
    if (StringUtil::IsFloat(text, static_cast<int>(n)))
    {
        token->kind = TOKEN_NUMBER;
        token->number = StringUtil::Atof(text, static_cast<int>(n < MAX_NUMBER_LENGTH ? n : MAX_NUMBER_LENGTH));
    }
    else
    {
        token->kind = TOKEN_WORD;
        token->text.Set(text, static_cast<int>(n));
    }
    return token;
}
