/*
 * Feeds short command-line-like texts to CTokenParser and compares the resulting tokens by kind
 * and value. Most cases go through ExpectTokens, which uses a new parser each time because tokens
 * pile up over calls.
 */
#include "core/strings/CTokenParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct SExpected
{
    int kind;
    const char* text; // words and strings
    float number;
};

// Compares the counts with a fatal assertion first; it leaves this function on a mismatch, so the
// loop cannot index past either list.
void ExpectTokens(const std::string& text, const std::vector<SExpected>& expected)
{
    CTokenParser parser;
    parser.Tokenize(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
    const CVector<CTokenParser::SToken*>& tokens = parser.GetTokens();
    ASSERT_EQ(tokens.GetSize(), static_cast<int>(expected.size())) << text;
    for (int i = 0; i < tokens.GetSize(); ++i)
    {
        const CTokenParser::SToken& token = *tokens[i];
        EXPECT_EQ(token.kind, expected[i].kind) << text << " #" << i;
        // A token fills just one of its two values: numbers leave the text null, and words and
        // strings leave the number at 0.
        if (expected[i].kind == CTokenParser::TOKEN_NUMBER)
        {
            EXPECT_TRUE(token.text.IsNull()) << text << " #" << i;
            EXPECT_FLOAT_EQ(token.number, expected[i].number) << text << " #" << i;
        }
        else
        {
            EXPECT_STREQ(token.text.Get(), expected[i].text) << text << " #" << i;
            EXPECT_EQ(token.number, 0.0f) << text << " #" << i;
        }
    }
}

const int W = CTokenParser::TOKEN_WORD;
const int N = CTokenParser::TOKEN_NUMBER;
const int S = CTokenParser::TOKEN_STRING;
} // namespace

TEST(CTokenParser, SplitsWordsNumbersAndQuotedStrings)
{
    ExpectTokens("-w 1024 -h \"a b\" end",
                 {{W, "-w", 0}, {N, nullptr, 1024}, {W, "-h", 0}, {S, "a b", 0}, {W, "end", 0}});
    // A quoted string may span lines, and its closing quote ends the token, so x starts a word
    // without a space between.
    ExpectTokens("\t-2.5\r\n\"line\nbreak\"x", {{N, nullptr, -2.5f}, {S, "line\nbreak", 0}, {W, "x", 0}});
    // Exponents and a leading plus make a word, but a lone point counts as a number and converts
    // to 0.
    ExpectTokens("1e3 +1 .", {{W, "1e3", 0}, {W, "+1", 0}, {N, nullptr, 0}});
    ExpectTokens("", {});
    ExpectTokens("   \n", {});
}

TEST(CTokenParser, EmptyOrUnclosedQuotesAreReadAsWords)
{
    ExpectTokens("\"\"", {{W, "\"\"", 0}});
    ExpectTokens("\"open and more", {{W, "\"open", 0}, {W, "and", 0}, {W, "more", 0}});
    // A quote opens a string only at the start of a token.
    ExpectTokens("a\"b\"", {{W, "a\"b\"", 0}});
}

TEST(CTokenParser, ALongNumberIsConvertedFromItsFirstSixtyThreeBytes)
{
    // The 60 zeros and "4.5" make 63 bytes, so the sevens are dropped from the value yet still
    // belong to the same token.
    const std::string digits = std::string(60, '0') + "4.5" + std::string(7, '7'); // 70 bytes
    ExpectTokens(digits, {{N, nullptr, 4.5f}});
}

TEST(CTokenParser, TokensAccumulateOverCalls)
{
    CTokenParser parser;
    const unsigned char first[] = "a";
    const unsigned char second[] = "2";
    parser.Tokenize(first, 1);
    parser.Tokenize(second, 1);
    ASSERT_EQ(parser.GetTokens().GetSize(), 2);
    EXPECT_EQ(parser.GetTokens()[1]->kind, CTokenParser::TOKEN_NUMBER);
}
