/*
 * Pins the numeric ids that CStringId gives to fixed names and checks that the compile-time
 * literal, plain pointer and pointer-with-length forms agree. The CFnv cases show that a hash can
 * be resumed from an earlier result.
 */
#include "core/strings/CStringId.h"

#include "core/strings/CFnv.h"

#include <gtest/gtest.h>

static_assert(CStringId("abc").GetId() == 0x6A33DC51u, "literal ids are constant expressions");
static_assert(CStringId("").GetId() == 0x050C5D1Fu);

TEST(StringId, FixedValuesAgreeInEveryForm)
{
    struct SCase
    {
        const char* name;
        unsigned int expected;
    };
    const SCase cases[] = {
        {"", 0x050C5D1Fu},
        {"abc", 0x6A33DC51u},
        {"\xE9", 0xB4643C0Cu}, // sign-extended byte; textbook FNV-1a gives 0x59FB6F0C
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(CStringId::CalculateFNV(c.name), c.expected) << c.name;
        EXPECT_EQ(CStringId(c.name).GetId(), c.expected) << c.name;
        EXPECT_EQ(CStringId::CalculateFNV(c.name, static_cast<unsigned int>(strlen(c.name))), c.expected);
    }
    EXPECT_EQ(CStringId("\xE9").GetId(), 0xB4643C0Cu);
    // The cast drops the array type, so the right side cannot be built through a constructor meant
    // for literals.
    EXPECT_EQ(CStringId("abc"), CStringId(static_cast<const char*>("abc")));
}

TEST(StringId, NullAndSpans)
{
    // Null hashes to 0 even with a length, while empty text gives 0x050C5D1F, so the two stay
    // distinguishable.
    EXPECT_EQ(CStringId::CalculateFNV(nullptr), 0u);
    EXPECT_EQ(CStringId::CalculateFNV(nullptr, 3), 0u);
    EXPECT_EQ(CStringId(static_cast<const char*>(nullptr)).GetId(), 0u);
    EXPECT_EQ(CStringId().GetId(), 0u);
    EXPECT_EQ(CStringId::CalculateFNV("abcdef", 3), 0x6A33DC51u);
    EXPECT_EQ(CStringId::CalculateFNV("abcdef", 0), 0x050C5D1Fu);
}

TEST(StringId, FnvBasisAndContinuation)
{
    // Hashing no bytes returns the start value, which here differs from the id of an empty
    // CStringId text.
    EXPECT_EQ(CFnv::CalculateFNV("abc", 0), 0x811C9DC5u);
    EXPECT_EQ(CFnv::CalculateFNV(1234u, "abc", 0), 1234u);
    unsigned int whole = CFnv::CalculateFNV("abcdef", 6);
    // Passing the hash of "abc" as the start value for "def" equals hashing "abcdef" in one go.
    EXPECT_EQ(CFnv::CalculateFNV(CFnv::CalculateFNV("abc", 3), "def", 3), whole);
}

TEST(StringId, LongLiteralMatchesRunTime)
{
    // Longer than the 35-byte prefix that the literal form may start from.
    const char* name = "a.rather.long.resource.name/that/passes/the/prefix.json";
    EXPECT_EQ(CStringId("a.rather.long.resource.name/that/passes/the/prefix.json").GetId(),
              CStringId::CalculateFNV(name));
}
