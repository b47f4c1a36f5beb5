/*
 * Checks that a tree of JSON nodes is written as compact text and that the reader turns this text
 * back into the same values. Trees are built in memory and encoded, and the text is compared
 * literally or parsed again. The round trips guard what is easily lost: the difference between
 * integers and doubles, the last bits of a number, and unusual bytes in names and texts. Values
 * with no exact JSON form and trees nested too deeply have their own rules.
 */
#include "json/CJsonEncoder.h"

#include "coretest/LogCapture.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using Json::CJsonNode;

namespace
{
std::string EncodeArrayOf(double value)
{
    CJsonNode array(CJsonNode::JSON_ARRAY);
    array.AddArrayValue(value);
    return Json::CJsonEncoder::Encode(array);
}

bool Read(Json::CJsonParser& parser, const std::string& text)
{
    return Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
}

// Compares the bytes because == treats -0.0 and 0.0 as equal, which would hide a lost sign.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof(double)) == 0; }
} // namespace

TEST(JsonEncoder, WritesCompactTextInMemberOrder)
{
    CJsonNode root(CJsonNode::JSON_OBJECT);
    root.AddObjectValue("a", 1);
    // Adding a node type creates an empty child and returns it. The child is already part of the
    // tree, so it can be filled through the pointer and must not be freed separately.
    CJsonNode* b = root.AddObjectValue("b", CJsonNode::JSON_ARRAY);
    b->AddArrayValue(true);
    b->AddArrayValue("x/y");
    root.AddObjectValue("c", 0.5);
    EXPECT_EQ(Json::CJsonEncoder::Encode(root), R"({"a":1,"b":[true,"x\/y"],"c":0.5})");

    EXPECT_EQ(Json::CJsonEncoder::Encode(CJsonNode(CJsonNode::JSON_ARRAY)), "[]");
    EXPECT_EQ(Json::CJsonEncoder::Encode(CJsonNode(CJsonNode::JSON_OBJECT)), "{}");
    CJsonNode withNull(CJsonNode::JSON_OBJECT);
    withNull.AddObjectValue("n", CJsonNode::JSON_NULL);
    EXPECT_EQ(Json::CJsonEncoder::Encode(withNull), R"({"n":null})");
}

TEST(JsonEncoder, EscapesQuoteBackslashSlashAndEveryControlByte)
{
    struct SCase
    {
        std::string text;
        std::string escaped;
    };
    const SCase cases[] = {
        {"plain", "plain"},
        {"a\nb\"c", R"(a\nb\"c)"},
        {"\\/", R"(\\\/)"},
        {"\b\f\n\r\t", R"(\b\f\n\r\t)"},
        {"\x01\x1F", R"(\u0001\u001f)"},
        {std::string("a\0b", 3), R"(a\u0000b)"},
        {"\x7F\xC3\xA9\xFF", "\x7F\xC3\xA9\xFF"},
        {"", ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Json::CJsonEncoder::Escape(c.text), c.escaped) << c.text;
}

TEST(JsonEncoder, MemberNamesAreEscapedLikeValues)
{
    CJsonNode root(CJsonNode::JSON_OBJECT);
    root.AddObjectValue("say \"hi\"\n", "\x02");
    // A null name is written as an empty one, and a null node as the value null, so neither drops
    // the member.
    root.AddObjectValue(nullptr, 1);
    root.AddObjectValue("none", static_cast<CJsonNode*>(nullptr));
    EXPECT_EQ(Json::CJsonEncoder::Encode(root), R"({"say \"hi\"\n":"\u0002","":1,"none":null})");
}

TEST(JsonEncoder, DoublesKeepTheirKindAndReadBackExactly)
{
    struct SCase
    {
        double value;
        const char* text;
    };
    // A whole number gets ".0" so that it reads back as a double and not as an integer; an
    // exponent, as in 1e+20, already does that. Digits are kept to the fewest that restore the
    // value, so 0.1 stays 0.1. Infinity becomes 1e999, which is beyond the largest double and
    // overflows to infinity again when read.
    const SCase cases[] = {
        {3.0, "3.0"},
        {1e20, "1e+20"},
        {0.1, "0.1"},
        {2.5, "2.5"},
        {1500.0, "1500.0"},
        {1234567.0, "1234567.0"},
        {0.00001, "1e-05"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1e300, "1e+300"},
        {1.0 / 3.0, "0.3333333333333333"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {-std::numeric_limits<double>::infinity(), "-1e999"},
        {std::numeric_limits<double>::infinity(), "1e999"},
    };
    for (const SCase& c : cases)
    {
        const std::string text = EncodeArrayOf(c.value);
        EXPECT_EQ(text, std::string("[") + c.text + "]") << c.value;

        Json::CJsonParser parser;
        ASSERT_TRUE(Read(parser, text)) << text;
        const CJsonNode* back = (*parser.GetRoot()->GetArray())[0];
        EXPECT_EQ(back->GetType(), CJsonNode::JSON_DOUBLE) << text;
        EXPECT_TRUE(SameBits(back->GetDouble(), c.value)) << text;
    }
}

// JSON has no text for NaN, so the value is lost and reads back as null. The single log message is
// the only trace of it.
TEST(JsonEncoder, NotANumberIsWrittenAsNullWithAWarning)
{
    LogCapture log;
    EXPECT_EQ(EncodeArrayOf(std::nan("")), "[null]");
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST(JsonEncoder, IntegersRoundTripUpToThe64BitLimits)
{
    // 2^53 + 1 is the first whole number a double cannot hold, so it would come back as 2^53 if
    // integers passed through a double. LLONG_MIN has no positive counterpart in a long long, so
    // reading its digits first and negating afterwards would overflow.
    const long long values[] = {0, -1, 1, INT_MAX, INT_MIN, 1LL << 53, (1LL << 53) + 1, LLONG_MAX, LLONG_MIN};
    for (long long value : values)
    {
        CJsonNode array(CJsonNode::JSON_ARRAY);
        array.AddArrayValue(value);
        const std::string text = Json::CJsonEncoder::Encode(array);
        EXPECT_EQ(text, "[" + std::to_string(value) + "]");
        Json::CJsonParser parser;
        ASSERT_TRUE(Read(parser, text));
        const CJsonNode* back = (*parser.GetRoot()->GetArray())[0];
        EXPECT_EQ(back->GetType(), CJsonNode::JSON_INTEGER) << text;
        EXPECT_EQ(back->GetInteger(), value) << text;
    }
}

TEST(JsonEncoder, EveryByteOfNamesAndTextsReadsBack)
{
    std::string bytes;
    // The bytes start at 1 because names and texts are passed as C strings, which a zero byte
    // would end early.
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);

    CJsonNode root(CJsonNode::JSON_OBJECT);
    root.AddObjectValue(bytes.c_str(), bytes.c_str());
    root.AddObjectValue("\t\n\x01\"\\", "/");
    CJsonNode* list = root.AddObjectValue("list", CJsonNode::JSON_ARRAY);
    list->AddArrayValue(bytes.c_str());
    const std::string text = Json::CJsonEncoder::Encode(root);

    Json::CJsonParser parser;
    ASSERT_TRUE(Read(parser, text)) << text;
    const CJsonNode* back = parser.GetRoot();
    ASSERT_EQ(back->GetObject()->GetSize(), 3);
    EXPECT_EQ(std::string((*back->GetObject())[0]->GetName()), bytes);
    EXPECT_EQ(std::string(back->GetObjectValue(bytes.c_str())->GetString()), bytes);
    EXPECT_STREQ(back->GetObjectValue("\t\n\x01\"\\")->GetString(), "/");
    EXPECT_EQ(std::string((*back->GetObjectValue("list")->GetArray())[0]->GetString()), bytes);
    // Encoding the parsed tree again must give identical text, which also shows that member order
    // survives the round trip.
    EXPECT_EQ(Json::CJsonEncoder::Encode(*back), text);
}

TEST(JsonEncoder, RefusesTreesNestedDeeperThanTheReaderReads)
{
    for (int levels : {Json::CJsonReader::MAX_DEPTH, Json::CJsonReader::MAX_DEPTH + 1})
    {
        CJsonNode root(CJsonNode::JSON_OBJECT);
        CJsonNode* inner = root.AddObjectValue("k", CJsonNode::JSON_ARRAY);
        // The root object and the array "k" are the first two levels, so the loop starts at 2 and
        // adds levels - 2 more arrays. The number put in the innermost array does not count as a
        // level.
        for (int i = 2; i < levels; ++i)
            inner = inner->AddArrayValue(CJsonNode::JSON_ARRAY);
        inner->AddArrayValue(1);

        LogCapture log;
        const std::string text = Json::CJsonEncoder::Encode(root);
        if (levels <= Json::CJsonReader::MAX_DEPTH)
        {
            Json::CJsonParser parser;
            EXPECT_TRUE(Read(parser, text)) << text;
            EXPECT_EQ(log.ErrorCount(), 0);
        }
        else
        {
            // A tree that is too deep gives an empty string and one error instead of text the
            // reader would refuse. Callers can detect this by the empty result, since even an
            // empty object encodes as "{}".
            EXPECT_EQ(text, "");
            EXPECT_EQ(log.ErrorCount(), 1);
        }
    }
}

TEST(JsonEncoder, ToStringWritesAsAStreamDoes)
{
    // Only six significant digits are kept, as in a stream's default format, so 1234567.0 loses
    // its last digit. The encoder writes the same value in full as 1234567.0, so this function is
    // no substitute where a number must read back exactly.
    EXPECT_EQ(Json::ToString(1234567.0), "1.23457e+06");
    EXPECT_EQ(Json::ToString(0.00001), "1e-05");
    EXPECT_EQ(Json::ToString(-42LL), "-42");
}
