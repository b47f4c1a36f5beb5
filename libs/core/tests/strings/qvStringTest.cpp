/*
 * Covers the thin wrappers around the C string and formatting functions, including those reached
 * through accessors that return the function to call. Bounded formatting takes two steps: call
 * snprintf, then pass its result to qvNullTerminateSnprintf, which places the NUL.
 */
#include "core/strings/qvString.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(qvString, NullTerminateSnprintfTerminatesInsideTheBuffer)
{
    struct SCase
    {
        int result;
        int size;
        int expectedIndex;
    };
    // A result that is negative or not below the size puts the NUL in the last byte, index 255;
    // otherwise it goes at the result itself.
    const SCase cases[] = {
        {300, 256, 255}, {-1, 256, 255}, {10, 256, 10}, {255, 256, 255}, {256, 256, 255}, {0, 256, 0},
    };
    for (const SCase& c : cases)
    {
        char buffer[256];
        std::memset(buffer, 'x', sizeof buffer);
        qvNullTerminateSnprintf(c.result, c.size, buffer);
        // With x everywhere else, this proves that exactly one NUL is written.
        for (int i = 0; i < c.size; ++i)
            EXPECT_EQ(buffer[i] == '\0', i == c.expectedIndex) << c.result << " at " << i;
    }
}

TEST(qvString, FormattingThroughTheAccessors)
{
    char key[256];
    int result = GetSnprintf()(key, sizeof key, "booster.%i.name", 7);
    qvNullTerminateSnprintf(result, sizeof key, key);
    EXPECT_STREQ(key, "booster.7.name");

    char small[8];
    result = GetSnprintf()(small, sizeof small, "%s", "a long resource name");
    qvNullTerminateSnprintf(result, sizeof small, small);
    // Eight bytes hold seven characters and the NUL.
    EXPECT_STREQ(small, "a long ");

    char path[32];
    GetSprintf()(path, "%s/%s", "res", "a.xml");
    EXPECT_STREQ(path, "res/a.xml");

    int a = 0;
    int b = 0;
    EXPECT_EQ(GetSscanf()("12 34", "%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
}

TEST(qvString, WrappersForwardToTheCLibrary)
{
    char buffer[16];
    EXPECT_EQ(qvMemSet(buffer, 0x141, sizeof buffer), buffer);
    EXPECT_EQ(static_cast<unsigned char>(buffer[15]), 0x41) << "the fill value is its low byte";
    // The copy must come before the append, because the fill above left no NUL for qvStrCat to
    // find.
    EXPECT_EQ(qvStrCpy(buffer, "abc"), buffer);
    EXPECT_EQ(qvStrCat(buffer, "def"), buffer);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(qvStrLen(buffer), 6u);
    EXPECT_EQ(qvStrChr(buffer, 'd'), buffer + 3);
    EXPECT_EQ(qvStrStr(buffer, "cd"), buffer + 2);
    // The order of the set does not matter: c is met first, at index 2.
    EXPECT_EQ(qbStrcspn(buffer, "dc"), 2u);
    EXPECT_LT(qvStrCmp("abc", "abd"), 0);
    EXPECT_EQ(qvStrnCmp("abc", "abd", 2), 0);
    EXPECT_EQ(qvAtoi("-17x"), -17);
    EXPECT_FLOAT_EQ(qvAtof("2.5"), 2.5f);
}
