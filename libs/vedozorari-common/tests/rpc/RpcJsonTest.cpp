/*
 * Pins down how the JSON helpers convert between nodes and C++ values. Readers never fail: a
 * missing member or one of another type gives zero, false or an empty text or vector. Writers
 * append to a params array in call order, and the encoded text is compared as a whole.
 */
#include "vedozorari-common/rpc/RpcJson.h"

#include "json/CJsonEncoder.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Holds one member for each kind of value, so that a reader can be pointed at types it must not
// accept. The array mixes types for the element readers.
const char* const MEMBERS = "{\"i\":12,\"d\":12.0,\"e\":1e2,\"big\":5000000000,\"neg\":-7,\"s\":\"text\",\"b\":true,"
                            "\"one\":1,\"n\":null,\"o\":{},\"a\":[1,\"a\",2.5,null,true]}";

struct ParsedJson
{
    // The result of Read is not kept, so a test has to check Root() for null before using it. The
    // length comes from strlen and stops at the first null byte.
    explicit ParsedJson(const char* text)
    {
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text), static_cast<int>(strlen(text)));
    }
    const Json::CJsonNode* Root() const { return parser.GetRoot(); }

    Json::CJsonParser parser;
};
} // namespace

TEST(RpcJson, ScalarMembersReadOnlyFromTheirOwnJsonType)
{
    using namespace Vedozorari::RpcJson;
    ParsedJson json(MEMBERS);
    const Json::CJsonNode* root = json.Root();
    ASSERT_NE(root, nullptr);

    EXPECT_EQ(ReadInt(root, "i"), 12);
    // A number with a fraction or an exponent is a double: 0 in an integer field.
    EXPECT_EQ(ReadInt(root, "d"), 0);
    EXPECT_EQ(ReadInt(root, "e"), 0);
    EXPECT_EQ(ReadInt64(root, "d"), 0);
    // An int keeps the low 32 bits; a 64-bit field the whole value.
    EXPECT_EQ(ReadInt(root, "big"), 705032704);
    EXPECT_EQ(ReadInt64(root, "big"), 5000000000LL);
    EXPECT_EQ(ReadInt(root, "neg"), -7);
    EXPECT_EQ(ReadInt(root, "s"), 0);
    EXPECT_EQ(ReadInt(root, "missing"), 0);
    EXPECT_EQ(ReadDouble(root, "d"), 12.0);
    EXPECT_EQ(ReadDouble(root, "i"), 0.0);
    EXPECT_TRUE(ReadBool(root, "b"));
    EXPECT_FALSE(ReadBool(root, "one"));
    EXPECT_FALSE(ReadBool(root, "n"));

    // Starts with a text so that the later checks show the target being cleared, not left as it
    // was, when the member does not fit.
    CString text("previous");
    ReadText(root, "s", text);
    EXPECT_STREQ(text.Get(), "text");
    ReadText(root, "i", text);
    EXPECT_STREQ(text.Get(), "");
    ReadText(root, "missing", text);
    EXPECT_STREQ(text.Get(), "");

    // Neither a null node nor one that is not an object stops a reader.
    EXPECT_EQ(ReadInt(nullptr, "i"), 0);
    // The member exists but is an array, which has no named members to look up.
    EXPECT_EQ(ReadInt64(Member(root, "a"), "i"), 0);
    EXPECT_STREQ(AsText(nullptr), "");
}

TEST(RpcJson, ArraysReadElementByElementAndAnythingElseAsEmpty)
{
    using namespace Vedozorari::RpcJson;
    ParsedJson json(MEMBERS);
    const Json::CJsonNode* root = json.Root();
    ASSERT_NE(root, nullptr);

    // Elements that are not integers become 0 and are not skipped, so positions match the source:
    // [1,"a",2.5,null,true] gives 1, 0, 0, 0, 0.
    CVector<long long> numbers;
    ReadInt64Elements(Member(root, "a"), numbers);
    ASSERT_EQ(numbers.GetSize(), 5);
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[1], 0);
    EXPECT_EQ(numbers[2], 0);
    EXPECT_EQ(numbers[3], 0);

    CVector<CString> texts;
    ReadTextElements(Member(root, "a"), texts);
    ASSERT_EQ(texts.GetSize(), 5);
    EXPECT_STREQ(texts[0].Get(), "");
    EXPECT_STREQ(texts[1].Get(), "a");

    // Reading first empties the vector.
    ReadInt64Elements(Member(root, "o"), numbers);
    // The five numbers from the array above are gone although an object offers no elements.
    EXPECT_EQ(numbers.GetSize(), 0);
    ReadTextElements(Member(root, "missing"), texts);
    EXPECT_EQ(texts.GetSize(), 0);
    CVector<int> ints;
    // Filled first, so that the empty result shows a null node clearing the vector too.
    ints.PushBack(3);
    ReadIntElements(nullptr, ints);
    EXPECT_EQ(ints.GetSize(), 0);
}

TEST(RpcJson, WritersSendNullTextsAsEmptyStringsAndKeepOrder)
{
    using namespace Vedozorari::RpcJson;
    // Null and default texts both have to come out as "", never as null. The double keeps its
    // ".0", since a reader would take a plain 326 for an integer and give 0 for a double field.
    Json::CJsonNode params(Json::CJsonNode::JSON_ARRAY);
    AddInt(params, -1);
    AddInt64(params, 5000000000LL);
    AddText(params, static_cast<const char*>(nullptr));
    AddText(params, CString());
    AddBool(params, false);
    AddDouble(params, 326.0);
    CVector<CString> texts;
    texts.PushBack(CString("a"));
    texts.PushBack(CString());
    AddTexts(params, texts);
    AddInts(params, CVector<int>());
    // The reference points to a node inside params. Its members are added as z, then a, and must
    // not come out sorted.
    Json::CJsonNode& object = *params.AddArrayValue(Json::CJsonNode::JSON_OBJECT);
    PutText(object, "z", CString());
    PutInt64(object, "a", 2);
    EXPECT_EQ(Json::CJsonEncoder::Encode(params),
              "[-1,5000000000,\"\",\"\",false,326.0,[\"a\",\"\"],[],{\"z\":\"\",\"a\":2}]");
}
