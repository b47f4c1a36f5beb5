/*
 * Decodes UTF-8 through the stateless CUtf8StringHelper and through CUtf8StringIterator, which
 * keeps a position between calls. Malformed, truncated and missing characters yield code 0, so the
 * tests also pin the lengths and positions reported with it.
 */
#include "core/strings/CUtf8StringHelper.h"
#include "core/strings/CUtf8StringIterator.h"

#include <gtest/gtest.h>

TEST(CUtf8StringHelper, CountsAndLocatesCharactersByTheirFirstByte)
{
    // The literal is split because a hex escape would otherwise take the following a as another
    // digit.
    const char* text = "\xC3\xA9"
                       "a";
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(text), 2);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(text, 0), 0);
    // Positions are byte offsets: the first character fills bytes 0 and 1, so the second starts at
    // 2.
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(text, 1), 2);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(text, 2), -1);
    EXPECT_EQ(CUtf8StringHelper::GetCharPosition(text, -1), -1);
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(""), 0);
    EXPECT_EQ(CUtf8StringHelper::CountNumCharacters(nullptr), 0);
}

TEST(CUtf8StringHelper, DecodesOneToFourByteCharacters)
{
    struct SCase
    {
        const char* text;
        int code;
        int length;
    };
    // A byte that cannot be decoded has length 1, which lets a caller step over it. The empty
    // string reports length 1 too, so a caller must test for the NUL before advancing.
    const SCase cases[] = {
        {"A", 0x41, 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xA9", 0, 1},     // continuation byte
        {"\xC3", 0, 1},     // cut by the NUL
        {"\xE2\x82", 0, 1}, // cut by the NUL
        {"\xF8\x80\x80\x80", 0, 1},
        {"\xC0\x80", 0, 2}, // overlong forms decode as they stand
        {"", 0, 1},
    };
    for (const SCase& c : cases)
    {
        const CUtf8StringHelper::SCharCode result = CUtf8StringHelper::GetCharCode(c.text);
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_EQ(result.length, c.length) << c.text;
    }
}

TEST(CUtf8StringIterator, WalksCharactersAndStopsAtTheEnd)
{
    CUtf8StringIterator iterator("\xC3\xA9"
                                 "a");
    EXPECT_EQ(iterator.GetNextChar(), 0xE9);
    EXPECT_EQ(iterator.GetNextChar(), 0x61);
    EXPECT_EQ(iterator.GetNextChar(), 0);
    // Asking again at the end keeps returning 0.
    EXPECT_EQ(iterator.GetNextChar(), 0);
    EXPECT_EQ(iterator.GetCharPosition(1), 2);
    EXPECT_EQ(iterator.CountNumChars(), 2);
}

TEST(CUtf8StringIterator, AnUndecodableByteStopsItInPlace)
{
    CUtf8StringIterator iterator("\xA9"
                                 "a");
    // Zero means both end of text and undecodable byte, so a loop that ends on 0 stops at
    // malformed text as well.
    EXPECT_EQ(iterator.GetNextChar(), 0);
    EXPECT_EQ(iterator.GetCharPosition(0), 0);
}

TEST(CUtf8StringIterator, IndexedAccessRestartsWhenGoingBack)
{
    CUtf8StringIterator iterator("x\xE2\x82\xAC"
                                 "y");
    EXPECT_EQ(iterator.GetCharCode(1), 0x20AC);
    EXPECT_EQ(iterator.GetCharCode(2), 'y');
    EXPECT_EQ(iterator.GetCharCode(0), 'x');
    // The x takes one byte and the next character three, so y starts at 4.
    EXPECT_EQ(iterator.GetCharPosition(2), 4);
    EXPECT_EQ(iterator.GetCharCode(3), 0); // past the end
    // The iterator answers 0 for a missing index, not the -1 of the helper, and 0 is also the
    // position of the first character.
    EXPECT_EQ(iterator.GetCharPosition(3), 0);
    EXPECT_EQ(iterator.GetCharCode(-1), 0);
}

TEST(CUtf8StringIterator, ACutSequenceIsNotReadPastTheNul)
{
    // The lead byte announces four bytes, but the NUL comes after two.
    CUtf8StringIterator iterator("a\xF0\x9F");
    EXPECT_EQ(iterator.GetCharCode(1), 0);
    EXPECT_EQ(iterator.GetNextChar(), 0);
}
