/*
 * Percent-encodes text into buffers of various sizes and checks the bytes written, the terminator
 * and the returned count. A result equal to the buffer size signals a cut, since complete output
 * always leaves room for its NUL.
 */
#include "core/strings/CUrl.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CUrl, EncodesEverythingButUnreservedBytes)
{
    struct SCase
    {
        const char* text;
        const char* expected;
    };
    const SCase cases[] = {
        {"a b&c", "a%20b%26c"},       {"\xC3", "%C3"}, {"-_.~", "-_.~"}, {"AZaz09", "AZaz09"},
        {"/?=+%", "%2F%3F%3D%2B%25"}, {"", ""},
    };
    for (const SCase& c : cases)
    {
        char buffer[64];
        const int written = CUrl::EncodeUrlParameter(c.text, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, c.expected) << c.text;
        EXPECT_EQ(written, static_cast<int>(std::strlen(c.expected))) << c.text;
    }
}

TEST(CUrl, ACutOutputIsTerminatedAndReportsTheBufferSize)
{
    struct SCase
    {
        const char* text;
        unsigned int size;
        const char* expected;
        int result;
    };
    // The rows fit a rule that every input byte, even a plain one, needs four free bytes: three
    // for an escape and one for the NUL. With size 5, "ab" leaves three, so c is not written.
    const SCase cases[] = {
        {"abcd", 5, "ab", 5}, {"abcd", 7, "abcd", 4}, {"a b", 6, "a%20", 6},
        {"abcd", 2, "", 2},   {"abcd", 1, "", 1},     {"", 1, "", 0},
    };
    for (const SCase& c : cases)
    {
        char buffer[16];
        // The filler makes a missing terminator show up in the comparison.
        std::memset(buffer, 'z', sizeof(buffer));
        EXPECT_EQ(CUrl::EncodeUrlParameter(c.text, buffer, c.size), c.result) << c.text << " " << c.size;
        EXPECT_STREQ(buffer, c.expected) << c.text << " " << c.size;
    }
}

TEST(CUrl, ThreeBytesPerInputByteAlwaysSuffice)
{
    const char* text = "\x01\xFF ";
    char buffer[3 * 3 + 1];
    EXPECT_EQ(CUrl::EncodeUrlParameter(text, buffer, sizeof(buffer)), 9);
    EXPECT_STREQ(buffer, "%01%FF%20");
}
