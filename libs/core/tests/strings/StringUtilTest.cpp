/*
 * Exercises the StringUtil helpers that classify, convert, search and copy text. Many take a
 * pointer and a length, so the tables vary the length separately from the text to show which bytes
 * each helper looks at. Null text, negative lengths and empty patterns have defined results, and
 * these differ between helpers.
 */
#include "core/strings/StringUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// One row for the number checks: length is what the helper is told, and may be shorter than the
// text or negative.
struct SSpanCase
{
    const char* text;
    int length;
    bool expected;
};
} // namespace

TEST(StringUtil, IsIntAcceptsDigitsWithOptionalLeadingMinus)
{
    // A minus counts only in front and needs a digit after it, so "-", "1-2" and "--1" all fail.
    const SSpanCase cases[] = {
        {"-", 1, false},   {"-12", 3, true},  {"1-2", 3, false}, {"", 0, false},     {"7", 1, true},
        {"12", -1, false}, {"1.5", 3, false}, {" 1", 2, false},  {"12abc", 2, true}, // only the span counts
        {"--1", 3, false},
    };
    for (const SSpanCase& c : cases)
        EXPECT_EQ(StringUtil::IsInt(c.text, c.length), c.expected) << '"' << c.text << "\" " << c.length;
    EXPECT_FALSE(StringUtil::IsInt(nullptr, 3));
}

TEST(StringUtil, IsFloatAcceptsDigitsWithOnePointAndNoExponent)
{
    // Unlike IsInt, this accepts text without any digit: "." and "-." pass. "1.5x" passes because
    // a length of 3 ends before the x.
    const SSpanCase cases[] = {
        {".", 1, true},    {"1.5", 3, true}, {"1.5.2", 5, false}, {"-", 1, false},
        {"1e5", 3, false}, {"-.", 2, true},  {"-1.25", 5, true},  {"42", 2, true},
        {"", 0, false},    {"+1", 2, false}, {"1-", 2, false},    {"1.5x", 3, true},
    };
    for (const SSpanCase& c : cases)
        EXPECT_EQ(StringUtil::IsFloat(c.text, c.length), c.expected) << '"' << c.text << "\" " << c.length;
    EXPECT_FALSE(StringUtil::IsFloat(nullptr, 3));
}

TEST(StringUtil, IsBoolAndGetBoolPickTheWordByLength)
{
    struct SCase
    {
        const char* text;
        int length;
        bool isBool;
        bool value;
    };
    // Length 4 selects "true" and length 5 selects "false". "trueX" with length 4 fails although
    // its first four bytes match, so the text must also end there; the number checks look at the
    // span alone. GetBool gives false both for "false" and for text that is no bool, so IsBool is
    // needed to tell them apart.
    const SCase cases[] = {
        {"true", 4, true, true},   {"false", 5, true, false},  {"True", 4, false, false}, {"false", 4, false, false},
        {"true", 5, false, false}, {"trueX", 4, false, false}, {"", 0, false, false},     {nullptr, 4, false, false},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::IsBool(c.text, c.length), c.isBool) << (c.text ? c.text : "null") << ' ' << c.length;
        EXPECT_EQ(StringUtil::GetBool(c.text, c.length), c.value) << (c.text ? c.text : "null") << ' ' << c.length;
    }
}

TEST(StringUtil, ConversionsSeeAtMostSixtyThreeBytes)
{
    struct SCase
    {
        std::string text;
        int length;
        int integer;
        float real;
    };
    // In the 70-byte rows, 60 zeros and "123" fill the 63 bytes that are converted, giving 123,
    // and 61 zeros and ".5" give 0.5. A negative length converts nothing and yields 0.
    const SCase cases[] = {
        {"123456", 3, 123, 123.0f},
        {"-42", 3, -42, -42.0f},
        {"1.25xyz", 4, 1, 1.25f},
        {"x", 1, 0, 0.0f},
        {"5", -4, 0, 0.0f},
        // 70 digits: bytes 64 to 70 are never seen.
        {std::string(60, '0') + "123" + "4567890", 70, 123, 123.0f},
        {std::string(61, '0') + ".5" + "9999999", 70, 0, 0.5f},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::Atoi(c.text.c_str(), c.length), c.integer) << c.text << ' ' << c.length;
        EXPECT_FLOAT_EQ(StringUtil::Atof(c.text.c_str(), c.length), c.real) << c.text << ' ' << c.length;
    }
}

TEST(StringUtil, FindAndFindLastGiveOffsetsOrMinusOne)
{
    struct SCase
    {
        const char* text;
        const char* pattern;
        int first;
        int last;
    };
    // Matches may overlap: "aa" in "aaa" is found first at 0 and last at 1. An empty pattern is
    // never found, whereas StartsWith accepts an empty prefix.
    const SCase cases[] = {
        {"abcabc", "ca", 2, 2},  {"abcabc", "bc", 1, 4},     {"abcabc", "", -1, -1},
        {"abcabc", "x", -1, -1}, {"abcabc", "abcabc", 0, 0}, {"abc", "abcd", -1, -1},
        {"", "a", -1, -1},       {"a.b.png", ".", 1, 3},     {"aaa", "aa", 0, 1},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(StringUtil::Find(c.text, c.pattern), c.first) << c.text << " / " << c.pattern;
        EXPECT_EQ(StringUtil::FindLast(c.text, c.pattern), c.last) << c.text << " / " << c.pattern;
    }
    EXPECT_EQ(StringUtil::Find(nullptr, "a"), -1);
    EXPECT_EQ(StringUtil::FindLast(nullptr, "a"), -1);
}

TEST(StringUtil, SpanSearchesHonourTheirBounds)
{
    const char* text = "abcabc";
    // The byte at end may complete a match for Find.
    EXPECT_EQ(StringUtil::Find(text, text + 2, "bc"), 1);
    // "bc" ends at offset 2, one byte beyond the end given here, so it no longer counts.
    EXPECT_EQ(StringUtil::Find(text, text + 1, "bc"), -1);
    EXPECT_EQ(StringUtil::Find(text, text + 3, "ca"), 2);
    // FindLast only starts before end, but the match may run past it.
    EXPECT_EQ(StringUtil::FindLast(text, text + 4, "bc"), 1);
    EXPECT_EQ(StringUtil::FindLast(text, text + 5, "bc"), 4);
    // Offsets count from the start pointer passed in: the match at text + 4 is reported as 3.
    EXPECT_EQ(StringUtil::FindLast(text + 1, text + 6, "bc"), 3);
}

TEST(StringUtil, StartsWith)
{
    struct SCase
    {
        const char* text;
        const char* prefix;
        bool expected;
    };
    const SCase cases[] = {
        {"res/scenes/a.xml", "res/", true},
        {"res", "res/", false},
        {"abc", "", true},
        {"", "", true},
        {"abc", "b", false},
        {nullptr, "a", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(StringUtil::StartsWith(c.text, c.prefix), c.expected)
            << (c.text ? c.text : "null") << " / " << c.prefix;
}

TEST(StringUtil, WhiteSpaceIsExactlyTabLineFeedCarriageReturnAndSpace)
{
    // Running through all 256 byte values also rules out vertical tab, form feed and bytes above
    // 127.
    for (int c = 0; c < 256; ++c)
    {
        const bool white = c == 9 || c == 10 || c == 13 || c == 32;
        EXPECT_EQ(StringUtil::IsWhiteSpace(static_cast<unsigned char>(c)), white) << c;
        EXPECT_EQ(StringUtil::IsEol(static_cast<unsigned char>(c)), c == 10 || c == 13) << c;
    }
}

TEST(StringUtil, CopyKeepsExactBytesAndTerminates)
{
    const char data[] = {'a', '\0', 'b', 'c'};
    char* copy = StringUtil::Copy(data, 3);
    ASSERT_NE(copy, nullptr);
    // Four bytes are compared: the three copied, including the inner NUL, and the added
    // terminator.
    EXPECT_EQ(std::memcmp(copy, "a\0b\0", 4), 0);
    // The caller owns the copy and must release it with delete[].
    delete[] copy;

    copy = StringUtil::Copy("hello");
    EXPECT_STREQ(copy, "hello");
    delete[] copy;

    // A negative length still allocates an empty string that has to be released, while null text
    // returns null.
    copy = StringUtil::Copy("abc", -2);
    EXPECT_STREQ(copy, "");
    delete[] copy;

    EXPECT_EQ(StringUtil::Copy(nullptr), nullptr);
    EXPECT_EQ(StringUtil::Copy(nullptr, 4), nullptr);
}
