/*
 * Checks ownership and self-assignment in CString, which can be null, and truncation in
 * CStaticString, whose text lives in a fixed buffer. Both must cope with a source that points into
 * their own text.
 */
#include "core/strings/CString.h"

#include "core/strings/CStaticString.h"

#include <gtest/gtest.h>

#include <string>

TEST(CString, NullAndCopies)
{
    CString empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(CString(nullptr).IsNull());

    CString a("abc");
    CString b(a);
    EXPECT_STREQ(b.Get(), "abc");
    // Different addresses show that a copy has its own buffer.
    EXPECT_NE(b.Get(), a.Get());

    CString c;
    c = a;
    EXPECT_STREQ(c.Get(), "abc");
    EXPECT_NE(c.Get(), a.Get());
    c = empty;
    EXPECT_TRUE(c.IsNull());
}

TEST(CString, SetFromItsOwnTextIsSafe)
{
    CString s("hello world");
    const char* held = s.Get();

    s.Set(held);
    EXPECT_EQ(s.Get(), held) << "the very pointer already held changes nothing";

    s = s;
    EXPECT_EQ(s.Get(), held);

    // The source lies inside the string's own buffer, so it has to be read before that buffer is
    // released or overwritten.
    s.Set(s.Get() + 6);
    EXPECT_STREQ(s.Get(), "world");

    s.Set(s.Get() + 1, 3);
    EXPECT_STREQ(s.Get(), "orl");
}

TEST(CString, SetWithLength)
{
    CString s("old");
    s.Set("abcdef", 3);
    EXPECT_STREQ(s.Get(), "abc");
    s.Set("", 0);
    // Empty text is still a held string; a null pointer is what makes IsNull true, whatever the
    // length.
    EXPECT_STREQ(s.Get(), "");
    EXPECT_FALSE(s.IsNull());
    s.Set(nullptr, 3);
    EXPECT_TRUE(s.IsNull());
    s.Set("x");
    s.Set(nullptr);
    EXPECT_TRUE(s.IsNull());
}

TEST(CStaticString, CutsToItsBuffer)
{
    const std::string forty(40, 'x');
    struct SCase
    {
        const char* data;
        int length;
        const char* expected;
    };
    const SCase cases[] = {
        {forty.c_str(), 40, "xxxxxxxxxxxxxxx"}, // 15 bytes and the NUL
        {"abcdef", 3, "abc"},
        {nullptr, 5, ""},
        {"ab\0cd", 5, "ab"}, // stops at a NUL in the data
        {"abc", 0, ""},
        {"abc", -3, ""},
        {"0123456789abcdef", 16, "0123456789abcde"},
    };
    for (const SCase& c : cases)
    {
        CStaticString<16> s;
        // Old text is put in first, so the rows expecting "" also prove that Set clears it.
        s.Set("previous", 8);
        s.Set(c.data, c.length);
        EXPECT_STREQ(s.Get(), c.expected) << (c.data ? c.data : "null") << ' ' << c.length;
    }
}

TEST(CStaticString, SetFromItsOwnText)
{
    CStaticString<64> s;
    EXPECT_STREQ(s.Get(), "");
    s.Set("hello world", 11);
    s.Set(s.Get() + 6, 5);
    EXPECT_STREQ(s.Get(), "world");
    // Source and destination start at the same byte here, so this merely shortens the text in
    // place.
    s.Set(s.Get(), 3);
    EXPECT_STREQ(s.Get(), "wor");
}
