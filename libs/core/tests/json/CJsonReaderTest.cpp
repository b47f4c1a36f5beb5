/*
 * Runs JSON texts through the reader and checks the tree, the validity flag, the log and the error
 * text that come out. Accepted texts are compared by encoding the tree again, rejected ones by the
 * offset of the first wrong byte, which a bare tokenizer set up with the reader's depth limit and
 * comments supplies. Further tests look closely at number conversion, where integers that fit 64
 * bits stay integers and the rest become the nearest double, and at escapes and very large trees.
 * The last two drive the tree-building parser directly with tokens, in orders the grammar would
 * not allow.
 */
#include "json/CJsonReader.h"

#include "core/strings/qvString.h"
#include "coretest/LogCapture.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNamedNode.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/JSON_parser.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

using Json::CJsonNode;

namespace
{
// Passes the length explicitly, so a text with a NUL byte inside, such as the three bytes of
// "[\0]", reaches the reader whole.
bool Read(Json::CJsonParser& parser, const std::string& text)
{
    return Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                   static_cast<int>(text.size()));
}

// Offset of the byte the reader's tokenizer rejects, the length for an incomplete document,
// -1 for a complete one.
int FailOffset(const std::string& text)
{
    JSON_config config;
    // The defaults must be filled in first, since only the depth and comment settings are set
    // afterwards.
    QV_init_JSON_config(&config);
    config.depth = Json::CJsonReader::MAX_DEPTH;
    config.allow_comments = 1;
    JSON_parser jc = QV_new_JSON_parser(&config);
    const int accepted =
        QV_JSON_parser_chars(jc, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // The end of input is reported only if all bytes were taken. For "[1" both bytes are accepted
    // but the array is still open, so the result is 2, the length.
    const bool done = accepted == static_cast<int>(text.size()) && QV_JSON_parser_done(jc);
    QV_delete_JSON_parser(jc);
    return done ? -1 : accepted;
}

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }
} // namespace

TEST(JsonReader, AcceptsTheGrammarAndBuildsTheTree)
{
    struct SCase
    {
        std::string text;
        std::string encoded;
    };
    // The right column is the encoder's form, not the input's: blanks and comments vanish, 1E2
    // becomes 100.0, and a slash comes back escaped. The integer -0 loses its sign, but -0e1 is a
    // double and keeps it as -0.0. A number too large for a double is written as 1e999, which
    // overflows again when read back, so even infinity survives the round trip.
    const SCase cases[] = {
        {R"({"a":1,"b":[true,null,"s"]})", R"({"a":1,"b":[true,null,"s"]})"},
        {" \t\r\n[ 1.5e3 , -0 , 10 ]\n", "[1500.0,0,10]"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"[[],{}]", "[[],{}]"},
        {R"({"a":{"b":{"c":[]}}})", R"({"a":{"b":{"c":[]}}})"},
        {R"({"a":1,"a":2})", R"({"a":1,"a":2})"},
        {"[0,-0.5,0.25,1E2,1e-2,-1.25e+2]", "[0,-0.5,0.25,100.0,0.01,-125.0]"},
        // A zero may carry an exponent like any other number.
        {"[0e1,0e+1,0E-1,0.0e5,-0e1]", "[0.0,0.0,0.0,0.0,-0.0]"},
        {"[1.]", "[1.0]"},
        {"[1.e5]", "[1e+05]"},
        {"[-9223372036854775808,9223372036854775807]", "[-9223372036854775808,9223372036854775807]"},
        {"[9223372036854775808]", "[9223372036854775808.0]"},
        {"[1e400,-1e400,1e-400]", "[1e999,-1e999,0.0]"},
        {R"(["\"\\\/\b\f\n\r\t"])", R"(["\"\\\/\b\f\n\r\t"])"},
        {R"(["\u00e9\u00E9","\ud83d\ude00","\u0041"])", "[\"\xC3\xA9\xC3\xA9\",\"\xF0\x9F\x98\x80\",\"A\"]"},
        {"[\"\xC3\xA9\x7F\"]", "[\"\xC3\xA9\x7F\"]"},
        // Block comments wherever blanks may stand.
        {"/* c */{\"a\":1/* c */}", R"({"a":1})"},
        {"{/*c*/\"a\"/*c*/:/*c*/1/*c*/,/*c*/\"b\":[/*c*/2/*c*/]/*c*/}/*c*/", R"({"a":1,"b":[2]})"},
        {"[true/**/,false/**/,null/**/,0/**/,1/**/,1.5/**/]", "[true,false,null,0,1,1.5]"},
        {"/***/[/* * / ** */]", "[]"},
        {Nested(Json::CJsonReader::MAX_DEPTH), Nested(Json::CJsonReader::MAX_DEPTH)},
    };
    for (const SCase& c : cases)
    {
        Json::CJsonParser parser;
        EXPECT_TRUE(Read(parser, c.text)) << c.text;
        EXPECT_TRUE(parser.IsValid()) << c.text;
        // A fatal check, because the next line dereferences the root.
        ASSERT_NE(parser.GetRoot(), nullptr) << c.text;
        EXPECT_EQ(Json::CJsonEncoder::Encode(*parser.GetRoot()), c.encoded) << c.text;

        // The encoding is a fixed point: read back, it encodes the same.
        Json::CJsonParser again;
        EXPECT_TRUE(Read(again, c.encoded)) << c.encoded;
        ASSERT_NE(again.GetRoot(), nullptr) << c.encoded;
        EXPECT_EQ(Json::CJsonEncoder::Encode(*again.GetRoot()), c.encoded);
    }
}

TEST(JsonReader, RejectsAtTheFirstWrongByteAndLeavesNoTree)
{
    struct SCase
    {
        std::string text;
        int failAt; // the text's length: cut short
    };
    const SCase cases[] = {
        // The top level is an object or an array.
        {R"("s")", 0},
        {"1", 0},
        {"true", 0},
        {"x", 0},
        {"\xEF\xBB\xBF[]", 0},
        // No trailing or leading commas, nothing after the document.
        {"[1,]", 3},
        {R"({"a":1,})", 7},
        {"[,1]", 1},
        {"{,}", 1},
        {"{}x", 2},
        {"{}{}", 2},
        {"[] 1", 3},
        {"[],", 2},
        {"[1 2]", 3},
        {R"({"a":1 "b":2})", 7},
        {R"(["a":1])", 4},
        // Objects: quoted keys, a colon, a value, matching closes.
        {R"({"a" 1})", 5},
        {R"({"a":})", 5},
        {"{1:2}", 1},
        {R"({"a":1])", 6},
        {"[1}", 2},
        {R"({"a"})", 4},
        {"{a:1}", 1},
        // Numbers.
        {"[01]", 2},
        {"[0e]", 3},
        {"[0e+]", 4},
        {"[00e1]", 2},
        {"[-]", 2},
        {"[-a]", 2},
        {"[1e]", 3},
        {"[1e+]", 4},
        {"[.5]", 1},
        {"[+1]", 1},
        {"[1.2.3]", 4},
        {"[1.5e3e]", 6},
        {"[0x10]", 2},
        // A point or an exponent cannot end a number before a comment.
        {"[1./**/]", 3},
        {"[1e5/**/]", 4},
        // Literals.
        {"[tru]", 4},
        {"[trUe]", 3},
        {"[nul]", 4},
        {"[falsy]", 5},
        {"[trueX]", 5},
        {"[True]", 1},
        // Strings: raw tab, line feed and carriage return, bad escapes, lone surrogates.
        {"[\"a\tb\"]", 3},
        {"[\"a\nb\"]", 3},
        {"[\"a\rb\"]", 3},
        {"['a']", 1},
        {R"(["\x"])", 3},
        {R"(["\u12g4"])", 6},
        {R"(["\ude00"])", 7},
        {R"(["\ud83dx"])", 8},
        {R"(["\ud83d\u0041"])", 13},
        {R"(["\ud83d\ud83d"])", 13},
        // Only block comments, closed.
        {"// c\n[]", 1},
        {"[/x]", 2},
        {"{}/*", 4},
        {"/* * /[]", 8},
        // Control bytes other than tab, line feed and carriage return are invalid everywhere.
        {std::string("[\x01]"), 1},
        {std::string("[\"\x01\"]"), 2},
        {std::string("/*\x0B*/[]"), 2},
        {std::string("[\0]", 3), 1},
        // Bytes above 0x7F only inside strings.
        {"[\xC3\xA9]", 1},
        // Cut short.
        {"[", 1},
        {R"({"a":1)", 6},
        {R"(["abc)", 5},
        {R"({"a")", 4},
        {"[1", 2},
        {"[\"\\u00", 6},
        {std::string(Json::CJsonReader::MAX_DEPTH + 1, '['), Json::CJsonReader::MAX_DEPTH},
        {Nested(Json::CJsonReader::MAX_DEPTH + 1), Json::CJsonReader::MAX_DEPTH},
    };
    for (const SCase& c : cases)
    {
        // Pins the offset on the tokenizer alone first, so that the error text checked further
        // down can be held against the same number.
        EXPECT_EQ(FailOffset(c.text), c.failAt) << c.text;

        LogCapture log;
        Json::CJsonParser parser;
        EXPECT_FALSE(Read(parser, c.text)) << c.text;
        EXPECT_FALSE(parser.IsValid()) << c.text;
        // A tree begun before the wrong byte must be gone too: "[1,]" had already opened an array
        // and added a 1.
        EXPECT_EQ(parser.GetRoot(), nullptr) << c.text;
        // Exactly one message for a rejected document, however deep the failure lies.
        EXPECT_EQ(log.Messages().size(), 1u) << c.text;
        EXPECT_TRUE(log.Contains("document rejected")) << c.text;

        // Asked for the error text, the reader tells it there and logs nothing.
        LogCapture quiet;
        Json::CJsonParser told;
        std::string error;
        EXPECT_FALSE(Json::CJsonReader::Read(told, reinterpret_cast<const unsigned char*>(c.text.data()),
                                             static_cast<int>(c.text.size()), &error))
            << c.text;
        EXPECT_FALSE(told.IsValid()) << c.text;
        // The words on both sides of the number matter: without the trailing " of ", an expected
        // offset of 1 would also match 13.
        EXPECT_NE(error.find(" at byte " + std::to_string(c.failAt) + " of "), std::string::npos) << error;
        EXPECT_TRUE(quiet.Messages().empty()) << c.text;
    }
}

// A successful read does not promise a root. Callers have to test GetRoot for null even when Read
// returns true and the parser is valid.
TEST(JsonReader, NothingButBlanksAndCommentsGivesNoRootAndNoFailure)
{
    for (const char* text : {"", " \t\r\n", "/* nothing */ "})
    {
        LogCapture log;
        Json::CJsonParser parser;
        EXPECT_TRUE(Read(parser, text)) << '"' << text << '"';
        EXPECT_TRUE(parser.IsValid());
        EXPECT_EQ(parser.GetRoot(), nullptr);
        EXPECT_TRUE(log.Messages().empty());
    }
    Json::CJsonParser parser;
    // A null buffer fails the call but leaves the parser valid, so here only the return value
    // tells the failure from an empty document.
    EXPECT_FALSE(Json::CJsonReader::Read(parser, nullptr, 10));
    EXPECT_TRUE(parser.IsValid());
    EXPECT_EQ(parser.GetRoot(), nullptr);
}

// The spelling of a number decides its kind: 2.0 and 1.5e3 are doubles though their values are
// whole, while 10 and -0 are integers.
TEST(JsonReader, ValuesKeepTheirKindsAndOrder)
{
    Json::CJsonParser parser;
    ASSERT_TRUE(Read(parser, R"({"a":7,"b":[true,null,"text"],"c":[1.5e3,-0,10,2.0]})"));
    const CJsonNode* root = parser.GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetType(), CJsonNode::JSON_OBJECT);
    // The size is checked as fatal before indexing, as the lines below reach for positions 0 and
    // 2.
    ASSERT_EQ(root->GetObject()->GetSize(), 3);
    EXPECT_STREQ((*root->GetObject())[0]->GetName(), "a");
    EXPECT_STREQ((*root->GetObject())[2]->GetName(), "c");

    const CJsonNode* a = root->GetObjectValue("a");
    ASSERT_EQ(a->GetType(), CJsonNode::JSON_INTEGER);
    EXPECT_EQ(a->GetInteger(), 7);

    const CJsonNode* b = root->GetObjectValue("b");
    ASSERT_EQ(b->GetType(), CJsonNode::JSON_ARRAY);
    const CVector<CJsonNode*>& bs = *b->GetArray();
    ASSERT_EQ(bs.GetSize(), 3);
    EXPECT_EQ(bs[0]->GetType(), CJsonNode::JSON_BOOL);
    EXPECT_TRUE(bs[0]->GetBool());
    EXPECT_EQ(bs[1]->GetType(), CJsonNode::JSON_NULL);
    EXPECT_EQ(bs[2]->GetType(), CJsonNode::JSON_STRING);
    EXPECT_STREQ(bs[2]->GetString(), "text");

    const CVector<CJsonNode*>& cs = *root->GetObjectValue("c")->GetArray();
    ASSERT_EQ(cs.GetSize(), 4);
    EXPECT_EQ(cs[0]->GetType(), CJsonNode::JSON_DOUBLE);
    EXPECT_EQ(cs[0]->GetDouble(), 1500.0);
    EXPECT_EQ(cs[1]->GetType(), CJsonNode::JSON_INTEGER);
    EXPECT_EQ(cs[1]->GetInteger(), 0);
    EXPECT_EQ(cs[2]->GetType(), CJsonNode::JSON_INTEGER);
    EXPECT_EQ(cs[2]->GetInteger(), 10);
    EXPECT_EQ(cs[3]->GetType(), CJsonNode::JSON_DOUBLE);
    EXPECT_EQ(cs[3]->GetDouble(), 2.0);
}

TEST(JsonReader, NumbersConvertExactlyWhateverTheLocale)
{
    // The point is the decimal separator even where the locale uses a comma.
    struct SRestore
    {
        std::string name;
        // Runs on any way out of the test, including a fatal check or the skip, so later tests do
        // not inherit a comma as decimal separator.
        ~SRestore() { std::setlocale(LC_NUMERIC, name.c_str()); }
    };
    // A null name only asks for the current setting. The answer is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const SRestore restore{current != nullptr ? current : "C"};
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"})
    {
        // The separator is checked as well as the name, because the test is worthless under a
        // locale that still uses a point.
        if (std::setlocale(LC_NUMERIC, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",")
        {
            switched = true;
            break;
        }
    }
    if (!switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup generates de_DE.UTF-8)";

    Json::CJsonParser parser;
    ASSERT_TRUE(Read(parser, "[0.1,2.5e-3,1e-310,-0.0,123456789012345678]"));
    const CVector<CJsonNode*>& values = *parser.GetRoot()->GetArray();
    EXPECT_EQ(values[0]->GetDouble(), 0.1);
    EXPECT_EQ(values[1]->GetDouble(), 2.5e-3);
    // 1e-310 is below the smallest normal double, so this covers a subnormal result.
    EXPECT_EQ(values[2]->GetDouble(), 1e-310);
    EXPECT_EQ(values[3]->GetType(), CJsonNode::JSON_DOUBLE);
    // The sign needs its own check, since -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(values[3]->GetDouble()));
    EXPECT_EQ(values[4]->GetInteger(), 123456789012345678LL);
}

TEST(JsonReader, DoublesAreTheNearestDoubleOfTheirText)
{
    // Around the edges of the short conversion (mantissas near 2^53, powers of ten near 22,
    // many digits) and well beyond it; the C library's conversion is the reference.
    const char* const texts[] = {
        "0.1",
        "0.30000000000000004",
        "4.35",
        "123456.789e-5",
        "1e22",
        "1e23",
        "9007199254740992.0",
        "9007199254740993.0",
        "9007199254740993e-22",
        "8.98846567431158e307",
        "1.7976931348623157e308",
        "2.2250738585072014e-308",
        "5e-324",
        "1234567890123456789.5",
        "0.000000000000000000001",
        "12345678901234567890123e-10",
        "1234.5678",
        "98765432.1234",
        "-0.0987654321098",
        "7.5e-7",
        "3.14159265358979323846264338327950288",
    };
    // An example of the edge: 2^53 is 9007199254740992, and above it doubles are 2 apart, so
    // 9007199254740993 lies exactly between two of them and must round to the even one, ...992.
    // Likewise 1e22 is the last power of ten that a double holds exactly; 1e23 already needs
    // rounding.
    for (const char* text : texts)
    {
        Json::CJsonParser parser;
        // The brackets are needed because a bare number is not a valid document.
        ASSERT_TRUE(Read(parser, std::string("[") + text + "]")) << text;
        const CJsonNode* value = (*parser.GetRoot()->GetArray())[0];
        ASSERT_EQ(value->GetType(), CJsonNode::JSON_DOUBLE) << text;
        // Compared for exact equality on purpose: a result off by one unit in the last place has
        // to fail.
        EXPECT_EQ(value->GetDouble(), std::strtod(text, nullptr)) << text;
    }
}

TEST(JsonReader, IntegersBeyond64BitsBecomeDoubles)
{
    struct SCase
    {
        const char* text;
        bool integer;
    };
    // The limits are uneven: 9223372036854775808 is too large, but the same digits with a minus
    // sign still fit. The number of digits does not decide either, as 9223372036854775807 and
    // 9999999999999999999 both have 19 and only the first is an integer.
    const SCase cases[] = {
        {"9223372036854775807", true},   {"-9223372036854775808", true},
        {"9223372036854775808", false},  {"-9223372036854775809", false},
        {"9999999999999999999", false},  {"10000000000000000000", false},
        {"999999999999999999", true},    {"-999999999999999999", true},
        {"18446744073709551616", false}, {"4321", true},
        {"-1234567890123", true},        {"102030405060708", true},
    };
    for (const SCase& c : cases)
    {
        Json::CJsonParser parser;
        ASSERT_TRUE(Read(parser, std::string("[") + c.text + "]")) << c.text;
        const CJsonNode* value = (*parser.GetRoot()->GetArray())[0];
        if (c.integer)
        {
            ASSERT_EQ(value->GetType(), CJsonNode::JSON_INTEGER) << c.text;
            EXPECT_EQ(value->GetInteger(), std::strtoll(c.text, nullptr, 10)) << c.text;
        }
        else
        {
            ASSERT_EQ(value->GetType(), CJsonNode::JSON_DOUBLE) << c.text;
            EXPECT_EQ(value->GetDouble(), std::strtod(c.text, nullptr)) << c.text;
        }
    }
}

TEST(JsonReader, TreesLargerThanAnArenaBlockReadWhole)
{
    // Many small values over many blocks, and texts longer than a block of their own.
    std::string text = "{";
    // Each member leaves a comma behind, which is valid only because two more members follow after
    // the loop.
    for (int i = 0; i < 20000; ++i)
        text += "\"member" + std::to_string(i) + "\":[" + std::to_string(i) + ",\"v\",true],";
    text += "\"long\":\"" + std::string(200000, 'x') + "\",";
    // The closing \n escape makes the decoded text differ from its source bytes, so this long text
    // cannot pass as a plain copy of the input.
    text += "\"" + std::string(70000, 'k') + "\":\"" + std::string(30000, 'y') + "\\n\"}";
    Json::CJsonParser parser;
    ASSERT_TRUE(Read(parser, text));
    ASSERT_NE(parser.GetRoot(), nullptr);
    // Comparing with the input works because the text is written just as the encoder writes: no
    // blanks, members in order, the line feed escaped.
    EXPECT_EQ(Json::CJsonEncoder::Encode(*parser.GetRoot()), text);
    const CJsonNode* member = parser.GetRoot()->GetObjectValue("member19999");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ((*member->GetArray())[0]->GetInteger(), 19999);
    EXPECT_EQ(qvStrLen(parser.GetRoot()->GetObjectValue("long")->GetString()), 200000u);
}

TEST(JsonReader, EscapesDecodeToUtf8Bytes)
{
    struct SCase
    {
        const char* text;
        const char* bytes;
    };
    // A surrogate pair is joined before encoding: d83d and de00 give 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, which takes four bytes. The pair dbff and dfff gives 0x10FFFF, the highest
    // code point, while 0800 and ffff are the ends of the three-byte range.
    const SCase cases[] = {
        {R"(["\u00e9"])", "\xC3\xA9"},
        {R"(["\u0800"])", "\xE0\xA0\x80"},
        {R"(["\uffff"])", "\xEF\xBF\xBF"},
        {R"(["\ud83d\ude00"])", "\xF0\x9F\x98\x80"},
        {R"(["\udbff\udfff"])", "\xF4\x8F\xBF\xBF"},
        {R"(["a\u0000b"])", "a"}, // a text node ends at its first NUL
    };
    for (const SCase& c : cases)
    {
        Json::CJsonParser parser;
        ASSERT_TRUE(Read(parser, c.text)) << c.text;
        EXPECT_STREQ((*parser.GetRoot()->GetArray())[0]->GetString(), c.bytes) << c.text;
    }
}

// Feeds tokens straight to the tree builder, past the tokenizer that would have refused the
// mismatch itself. The tokens used carry no data, so their value may be null.
TEST(JsonParser, AMismatchedCloseInvalidatesAndDropsTheTree)
{
    Json::CJsonParser parser;
    parser.Parse(JSON_T_ARRAY_BEGIN, nullptr);
    parser.Parse(JSON_T_TRUE, nullptr);
    // The root is there as soon as its container opens, before it closes; without this check the
    // null root below could mean that nothing was ever built.
    ASSERT_NE(parser.GetRoot(), nullptr);
    parser.Parse(JSON_T_OBJECT_END, nullptr);
    EXPECT_FALSE(parser.IsValid());
    EXPECT_EQ(parser.GetRoot(), nullptr);
    // Everything after is ignored.
    parser.Parse(JSON_T_ARRAY_BEGIN, nullptr);
    EXPECT_EQ(parser.GetRoot(), nullptr);
}

TEST(JsonParser, ValuesOutsideAContainerOrASecondRootInvalidate)
{
    Json::CJsonParser loose;
    loose.Parse(JSON_T_NULL, nullptr);
    EXPECT_FALSE(loose.IsValid());

    Json::CJsonParser twice;
    twice.Parse(JSON_T_ARRAY_BEGIN, nullptr);
    twice.Parse(JSON_T_ARRAY_END, nullptr);
    // The first array is complete and valid by now, yet a second root drops it as well.
    twice.Parse(JSON_T_ARRAY_BEGIN, nullptr);
    EXPECT_FALSE(twice.IsValid());
    EXPECT_EQ(twice.GetRoot(), nullptr);
}
