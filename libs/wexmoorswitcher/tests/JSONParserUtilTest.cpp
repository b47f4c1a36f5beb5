/*
 * Tests reading typed values from a parsed JSON object, mostly against one document with suitable,
 * unsuitable and missing members. The calls differ in strictness: plain getters demand the exact
 * type, one getter converts numbers to int, and arrays are read either up to the first wrong
 * element or to the end. The presence argument does not mean the same for all of them, which is
 * what the tables bring out. The table tests preset the output to a number that the document does
 * not contain, so an untouched output can be told from a written one.
 */
#include "genericswitcher/util/JSONParserUtil.h"

#include "wexmoorswitchertest/JsonTestDocument.h"

#include <gtest/gtest.h>

using GenericSwitcher::JSONParserUtil;

namespace
{
const char* const DOCUMENT = R"({"integer": 7, "real": 2.9, "negative": -2.9, "text": "abc", "flag": true,
    "mixed": [3, "x", 5], "numbers": [1, 2], "names": ["a", 4, "c"], "object": {"inner": 1}})";
} // namespace

TEST(JSONParserUtil, GetValueFromNodeByPresenceAndType)
{
    JsonTestDocument document(DOCUMENT);
    const Json::CJsonNode* root = document.Root();
    ASSERT_NE(root, nullptr);

    struct SCase
    {
        const char* name;
        JSONParserUtil::Presence presence;
        bool expected;
        int expectedValue;
    };
    // Optional excuses a missing member but not a wrong type, so "text" fails although it is
    // optional. A real number is not converted here. In the cases that read nothing, the output
    // keeps its -1.
    const SCase cases[] = {
        {"integer", JSONParserUtil::Required, true, 7}, {"integer", JSONParserUtil::Optional, true, 7},
        {"absent", JSONParserUtil::Optional, true, -1}, {"absent", JSONParserUtil::Required, false, -1},
        {"text", JSONParserUtil::Optional, false, -1},  {"real", JSONParserUtil::Required, false, -1},
    };
    for (const SCase& c : cases)
    {
        int value = -1;
        EXPECT_EQ(JSONParserUtil::GetIntegerFromObject(root, c.name, c.presence, value), c.expected) << c.name;
        EXPECT_EQ(value, c.expectedValue) << c.name;
    }

    int untouched = -1;
    // A null object fails even for an optional member; only a member missing from an existing
    // object is excused.
    EXPECT_FALSE(JSONParserUtil::GetIntegerFromObject(nullptr, "integer", JSONParserUtil::Optional, untouched));

    const char* text = nullptr;
    EXPECT_TRUE(JSONParserUtil::GetStringFromObject(root, "text", JSONParserUtil::Required, text));
    EXPECT_STREQ(text, "abc");
    bool flag = false;
    EXPECT_TRUE(JSONParserUtil::GetBoolFromObject(root, "flag", JSONParserUtil::Required, flag));
    EXPECT_TRUE(flag);
    const Json::CJsonNode* object = nullptr;
    EXPECT_TRUE(JSONParserUtil::GetObjectFromObject(root, "object", JSONParserUtil::Required, object));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetObjectValue("inner"), nullptr);
}

TEST(JSONParserUtil, NumberAsIntTruncatesRealsAndToleratesAbsence)
{
    JsonTestDocument document(DOCUMENT);
    const Json::CJsonNode* root = document.Root();
    ASSERT_NE(root, nullptr);

    struct SCase
    {
        const char* name;
        JSONParserUtil::Presence presence;
        bool expected;
        int expectedValue;
    };
    // Truncation goes towards zero: -2.9 gives -2, where rounding down would give -3. Presence
    // decides about a wrong type here, unlike in the plain integer getter: Optional lets "text"
    // pass and leaves the output at 99.
    const SCase cases[] = {
        {"integer", JSONParserUtil::Required, true, 7},
        {"real", JSONParserUtil::Required, true, 2},
        {"negative", JSONParserUtil::Required, true, -2},
        // Absence is accepted whatever the presence says.
        {"absent", JSONParserUtil::Required, true, 99},
        {"text", JSONParserUtil::Required, false, 99},
        {"text", JSONParserUtil::Optional, true, 99},
    };
    for (const SCase& c : cases)
    {
        int value = 99;
        EXPECT_EQ(JSONParserUtil::GetNumberAsIntFromObject(root, c.name, c.presence, value), c.expected) << c.name;
        EXPECT_EQ(value, c.expectedValue) << c.name;
    }
}

TEST(JSONParserUtil, NumberAsIntClampsRealsOutsideTheIntRange)
{
    // Both numbers are far outside the int range, where a bare conversion from floating point is
    // undefined in C++. They must end at the nearest limit, and the call still reports success.
    JsonTestDocument document(R"({"huge": 1e30, "tiny": -1e30})");
    int value = 0;
    EXPECT_TRUE(JSONParserUtil::GetNumberAsIntFromObject(document.Root(), "huge", JSONParserUtil::Required, value));
    EXPECT_EQ(value, 2147483647);
    EXPECT_TRUE(JSONParserUtil::GetNumberAsIntFromObject(document.Root(), "tiny", JSONParserUtil::Required, value));
    // Written as a difference because 2147483648 does not fit in a 32-bit int, so the minimum has
    // no direct int literal.
    EXPECT_EQ(value, -2147483647 - 1);
}

TEST(JSONParserUtil, PopulateVectorArrayStopsAtTheFirstWrongElement)
{
    JsonTestDocument document(DOCUMENT);
    const Json::CJsonNode* root = document.Root();

    CVector<unsigned int> numbers;
    // From [3, "x", 5] the 3 is stored, "x" ends the reading and 5 is never reached. The call
    // returns false, but what was stored before stays in the vector, so a caller must not take
    // false to mean an empty result.
    EXPECT_FALSE(JSONParserUtil::PopulateUnsignedVectorArray(root, "mixed", JSONParserUtil::Optional, numbers));
    ASSERT_EQ(numbers.GetSize(), 1);
    EXPECT_EQ(numbers[0], 3u);

    CVector<unsigned int> absent;
    EXPECT_TRUE(JSONParserUtil::PopulateUnsignedVectorArray(root, "absent", JSONParserUtil::Required, absent));
    // A member that is not an array is treated like a missing one: success with nothing added,
    // even when it is required.
    EXPECT_TRUE(JSONParserUtil::PopulateUnsignedVectorArray(root, "text", JSONParserUtil::Required, absent));
    EXPECT_EQ(absent.GetSize(), 0);

    CVector<CString> names;
    EXPECT_FALSE(JSONParserUtil::PopulateCStringVectorArray(root, "names", JSONParserUtil::Optional, names));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0].Get(), "a");
}

TEST(JSONParserUtil, LenientArraysKeepEveryElement)
{
    JsonTestDocument document(DOCUMENT);
    const Json::CJsonNode* root = document.Root();

    CVector<unsigned int> numbers;
    // A wrong element becomes 0 instead of ending the reading, so later elements keep their index:
    // 5 is still at index 2. The caller cannot tell such a 0 from a real one.
    JSONParserUtil::GetUnsignedArrayFromObject(root, "mixed", numbers);
    ASSERT_EQ(numbers.GetSize(), 3);
    EXPECT_EQ(numbers[1], 0u);
    EXPECT_EQ(numbers[2], 5u);

    CVector<CString> names;
    JSONParserUtil::GetCStringArrayFromObject(root, "names", names);
    ASSERT_EQ(names.GetSize(), 3);
    // For strings the number 4 is replaced by an empty string, which keeps "c" at index 2.
    EXPECT_STREQ(names[1].Get(), "");
    EXPECT_STREQ(names[2].Get(), "c");
}
