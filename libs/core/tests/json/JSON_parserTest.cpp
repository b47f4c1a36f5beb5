/*
 * Tests the tokenizer by itself, below the tree: a callback writes the reported tokens into a
 * string, and the tests compare that string, the offset of the first refused byte and the error
 * code. Tokenize makes a tokenizer, has FeedBytes push the text in byte by byte or in one run, and
 * deletes it after the result is read. Both ways of feeding, and runs cut at any place, must
 * agree, because a bulk run may take shortcuts that single bytes cannot. The rest covers the depth
 * limit, the default settings, floats passed as text and a callback that stops the work.
 */
#include "json/JSON_parser.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace
{
// Tokens written out as short words, one per token: "{", "K:name", "I:1", "F:2.5", "S:text", ...
struct STokenLog
{
    std::string text;
    // Number of the token at which Record asks to stop. The count starts at 0 and only grows, so
    // -1 is never reached and means no stop.
    int stopAfter = -1;
    int count = 0;
};

// The callback's return value steers the tokenizer: nonzero goes on, zero aborts.
int Record(void* context, int type, const JSON_value* value)
{
    STokenLog& log = *static_cast<STokenLog*>(context);
    if (!log.text.empty())
        log.text += ' ';
    switch (type)
    {
    case JSON_T_ARRAY_BEGIN:
        log.text += "[";
        break;
    case JSON_T_ARRAY_END:
        log.text += "]";
        break;
    case JSON_T_OBJECT_BEGIN:
        log.text += "{";
        break;
    case JSON_T_OBJECT_END:
        log.text += "}";
        break;
    case JSON_T_INTEGER:
        log.text += "I:" + std::to_string(value->vu.integer_value);
        break;
    case JSON_T_FLOAT:
        // std::to_string writes six decimals, so 2.5 appears as 2.500000 and values that differ
        // only further down look the same here.
        log.text += "F:" + std::to_string(value->vu.float_value);
        break;
    case JSON_T_NULL:
        log.text += "N";
        break;
    case JSON_T_TRUE:
        log.text += "T";
        break;
    case JSON_T_FALSE:
        log.text += "F";
        break;
    case JSON_T_STRING:
        // Built from pointer and length, so the text need not end in a NUL and may contain one.
        log.text += "S:" + std::string(value->vu.str.value, value->vu.str.length);
        break;
    case JSON_T_KEY:
        log.text += "K:" + std::string(value->vu.str.value, value->vu.str.length);
        break;
    default:
        log.text += "?";
        break;
    }
    // Counted after the token is written, so with stopAfter at 2 the second token is still in the
    // log when the callback returns zero.
    ++log.count;
    return log.count != log.stopAfter;
}

// Offset of the rejected byte, the length when every byte was taken but the document is
// incomplete, or -1 when the text is one complete document.
struct SFeedResult
{
    int failAt;
    int error;
};

// The error code has to be fetched here, while the tokenizer still exists, as the callers delete
// it right after.
SFeedResult FeedBytes(JSON_parser jc, const std::string& text, bool oneAtATime)
{
    int accepted = 0;
    if (oneAtATime)
    {
        // The first refused byte ends the loop before the count goes up, so the count is that
        // byte's offset, the same number the bulk call returns.
        while (accepted < static_cast<int>(text.size()) &&
               QV_JSON_parser_char(jc, static_cast<unsigned char>(text[accepted])))
            ++accepted;
    }
    else
    {
        accepted = QV_JSON_parser_chars(jc, reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    }
    if (accepted < static_cast<int>(text.size()))
        return {accepted, QV_JSON_parser_get_last_error(jc)};
    // Finishing is tried only when no byte was refused; it is what turns a text cut short, such as
    // "[1", into a failure at its length.
    if (!QV_JSON_parser_done(jc))
        return {accepted, QV_JSON_parser_get_last_error(jc)};
    return {-1, JSON_E_NONE};
}

// The configuration keeps only a pointer to the log, so the log must outlive the tokenizer made
// from it.
JSON_config Config(STokenLog* log, int depth = 20, int comments = 1)
{
    JSON_config config;
    QV_init_JSON_config(&config);
    config.callback = Record;
    config.callback_ctx = log;
    config.depth = depth;
    config.allow_comments = comments;
    return config;
}

struct SRun
{
    std::string tokens;
    SFeedResult result;
};

SRun Tokenize(const std::string& text, bool oneAtATime, int depth = 20, int comments = 1)
{
    STokenLog log;
    JSON_config config = Config(&log, depth, comments);
    JSON_parser jc = QV_new_JSON_parser(&config);
    SFeedResult result = FeedBytes(jc, text, oneAtATime);
    QV_delete_JSON_parser(jc);
    return {log.text, result};
}
} // namespace

TEST(JsonTokenizer, ReportsTokensInDocumentOrder)
{
    struct SCase
    {
        const char* text;
        const char* tokens;
    };
    // An empty text counts as complete and gives no tokens, which is why the last row also expects
    // -1.
    const SCase cases[] = {
        {R"({"k":[1,2.5,"s",true,false,null]})", "{ K:k [ I:1 F:2.500000 S:s T F N ] }"},
        {R"([ -0 , 0 , 10 , 1.5e3 ])", "[ I:0 I:0 I:10 F:1500.000000 ]"},
        {R"({"a":{},"b":[]})", "{ K:a { } K:b [ ] }"},
        {"[true/*c*/,null/*c*/]", "[ T N ]"},
        {R"(["\u00e9"])", "[ S:\xC3\xA9 ]"},
        {R"(["\ud83d\ude00"])", "[ S:\xF0\x9F\x98\x80 ]"},
        {"", ""},
    };
    for (const SCase& c : cases)
    {
        for (bool oneAtATime : {true, false})
        {
            const SRun run = Tokenize(c.text, oneAtATime);
            EXPECT_EQ(run.tokens, c.tokens) << c.text;
            EXPECT_EQ(run.result.failAt, -1) << c.text;
        }
    }
}

TEST(JsonTokenizer, BytewiseAndBulkFeedingAgreeOnTokensAndFailures)
{
    // Long enough, at 9000 bytes, that the text or key cannot be a short-string case; the second
    // text also puts an escape between two such stretches.
    const std::string longText(9000, 'x');
    const std::string texts[] = {
        R"({"a":"plain text with \"escapes\" and \\ and \u0041","b":[1,2]})",
        "[\"" + longText + "\",\"" + longText + "\\n" + longText + "\"]",
        "{\"" + longText + "\":1}",
        "[\"abc\tdef\"]",
        "[\"abc",
        "[\"\xC3\xA9\x7F\"]",
        "[1234567890123,-0,0.25,1.5e300,7E-2,12345678901234567890123]",
        "[123a]",
        "[1.25e3x]",
        "[0e1,0E+1,-0e-1,00]",
        "[9223372036854775807,-9223372036854775808,9223372036854775808,1e22,1e23,9007199254740993.0]",
        "{\"k\":\"v\",\"e\":\"a\\\"b\",\"l\":[true,false,null]}",
        "[true ,false\t,null\n]",
        "[truex]",
        "[nul]",
        "[1/**/,2.5/**/]",
        "[1./**/]",
    };
    for (const std::string& text : texts)
    {
        const SRun bytewise = Tokenize(text, true);
        const SRun bulk = Tokenize(text, false);
        EXPECT_EQ(bytewise.tokens, bulk.tokens) << text.substr(0, 40);
        EXPECT_EQ(bytewise.result.failAt, bulk.result.failAt) << text.substr(0, 40);
        // The error code must agree as well, so both paths have to fail for the same reason and
        // not just at the same byte.
        EXPECT_EQ(bytewise.result.error, bulk.result.error) << text.substr(0, 40);
    }
}

TEST(JsonTokenizer, InputSplitAnywhereGivesTheSameTokens)
{
    // Strings, numbers and literals are read straight from the input when they end inside it;
    // a value cut by the end of one run of bytes must arrive the same from the next run.
    std::string log;
    JSON_config config;
    QV_init_JSON_config(&config);
    config.allow_comments = 1;
    config.callback_ctx = &log;
    config.callback = [](void* context, int type, const JSON_value* value)
    {
        std::string& text = *static_cast<std::string*>(context);
        text += std::to_string(type) + ":";
        if (type == JSON_T_INTEGER)
            text += std::to_string(value->vu.integer_value);
        else if (type == JSON_T_FLOAT)
            text += std::to_string(std::bit_cast<unsigned long long>(value->vu.float_value));
        else if (type == JSON_T_STRING || type == JSON_T_KEY)
            text += std::string(value->vu.str.value, value->vu.str.length);
        text += ' ';
        return 1;
    };
    const std::string texts[] = {
        R"({"key":"value","esc":"a\"b\u00e9c","n":[-12.5e-3,0,0e1,1.,9223372036854775808],"l":[true,false,null]})",
        "[12345678901234567890.5 , \"x\"/**/,1e5 ]",
        "[tru]",
        "[1.5e]",
    };
    for (const std::string& text : texts)
    {
        log.clear();
        JSON_parser whole = QV_new_JSON_parser(&config);
        const SFeedResult expected = FeedBytes(whole, text, false);
        QV_delete_JSON_parser(whole);
        const std::string expectedLog = log;
        // Runs from 0 to the full length inclusive, so an empty first run and an empty second run
        // are covered too.
        for (size_t split = 0; split <= text.size(); ++split)
        {
            log.clear();
            JSON_parser jc = QV_new_JSON_parser(&config);
            const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
            int accepted = QV_JSON_parser_chars(jc, bytes, static_cast<int>(split));
            // The second run follows only if the first was taken whole. For "[tru]", which fails
            // at 4, a split at 3 gives 3 + 1, and a split at 5 gives 4 from the first run alone;
            // both must come to 4.
            if (accepted == static_cast<int>(split))
                accepted += QV_JSON_parser_chars(jc, bytes + split, static_cast<int>(text.size() - split));
            const bool done = accepted == static_cast<int>(text.size()) && QV_JSON_parser_done(jc);
            QV_delete_JSON_parser(jc);
            EXPECT_EQ(log, expectedLog) << text << " split at " << split;
            EXPECT_EQ(done ? -1 : accepted, expected.failAt) << text << " split at " << split;
        }
    }
}

TEST(JsonTokenizer, TextsLongerThanTheInlineBufferArriveWhole)
{
    std::string value;
    // Each round adds 8 bytes of source but only 4 of decoded text, so 16000 bytes go in and 8000
    // must come out.
    for (int i = 0; i < 2000; ++i)
        value += "ab\\u00e9";
    std::string expected;
    for (int i = 0; i < 2000; ++i)
        expected += "ab\xC3\xA9";
    const SRun run = Tokenize("[\"" + value + "\"]", false);
    EXPECT_EQ(run.tokens, "[ S:" + expected + " ]");
    // 5000 digits do not fit 64 bits: the number keeps its magnitude as a double.
    const SRun digits = Tokenize("[" + std::string(5000, '9') + "]", false);
    // A number of 5000 nines is far above the largest double, about 1.8e308, so the conversion
    // gives infinity.
    EXPECT_EQ(digits.tokens, "[ F:inf ]");
}

TEST(JsonTokenizer, DepthLimitCountsNestedContainers)
{
    struct SCase
    {
        int depth;
        int levels;
        bool accepted;
    };
    // A depth of 0 still lets one container through, and -1 sets no limit. The pairs around 20,
    // 127 and 300 test both sides of each limit.
    const SCase cases[] = {
        {20, 20, true},    {20, 21, false},  {0, 1, true},      {0, 2, false},    {127, 127, true},
        {127, 128, false}, {300, 300, true}, {300, 301, false}, {-1, 1000, true}, // unlimited: the stack grows
    };
    for (const SCase& c : cases)
    {
        const std::string text = std::string(c.levels, '[') + std::string(c.levels, ']');
        const SRun run = Tokenize(text, false, c.depth);
        if (c.accepted)
        {
            EXPECT_EQ(run.result.failAt, -1) << c.depth << " " << c.levels;
        }
        else
        {
            // The refused bracket reports nothing.
            EXPECT_EQ(run.result.failAt, c.levels - 1) << c.depth << " " << c.levels;
            EXPECT_EQ(run.result.error, JSON_E_NESTING_DEPTH);
            // The log holds one bracket per accepted level with a blank between them: for depth 20
            // and 21 levels that is 20 brackets and 19 blanks, 39 characters.
            EXPECT_EQ(run.tokens.size(), static_cast<size_t>(2 * (c.levels - 1) - 1));
        }
    }
}

TEST(JsonTokenizer, DefaultConfigurationNestsTo127AndRejectsComments)
{
    JSON_parser jc = QV_new_JSON_parser(nullptr);
    ASSERT_NE(jc, nullptr);
    // No configuration means no callback either, so only the offset tells the outcome.
    EXPECT_EQ(FeedBytes(jc, std::string(127, '[') + std::string(127, ']'), false).failAt, -1);
    QV_delete_JSON_parser(jc);

    jc = QV_new_JSON_parser(nullptr);
    // The 128th bracket, at offset 127, is one level too deep.
    EXPECT_EQ(FeedBytes(jc, std::string(128, '['), false).failAt, 127);
    QV_delete_JSON_parser(jc);

    const SRun run = Tokenize("/**/[]", false, 20, 0);
    EXPECT_EQ(run.result.failAt, 0);
    // Deleting a null tokenizer must be harmless.
    QV_delete_JSON_parser(nullptr);
}

TEST(JsonTokenizer, FloatTextIsPassedWhenHandledManually)
{
    std::string seen;
    JSON_config config;
    QV_init_JSON_config(&config);
    config.handle_floats_manually = 1;
    config.callback_ctx = &seen;
    config.callback = [](void* context, int type, const JSON_value* value)
    {
        // With manual floats the value arrives in the str member and not in float_value, though
        // the token type is the same, so a callback has to know which setting is in force.
        if (type == JSON_T_FLOAT)
            *static_cast<std::string*>(context) += std::string(value->vu.str.value, value->vu.str.length) + ";";
        return 1;
    };
    JSON_parser jc = QV_new_JSON_parser(&config);
    // 7 and 4294967297 fit 64 bits and come as integer tokens, so the callback skips them. The
    // fourth number is one beyond 2^64 in size and comes as float text, digits unchanged.
    EXPECT_EQ(FeedBytes(jc, "[1.50e3,2.,7,-18446744073709551617,4294967297]", false).failAt, -1);
    QV_delete_JSON_parser(jc);
    // An integer beyond 64 bits comes as its text; one within them as a number.
    EXPECT_EQ(seen, "1.50e3;2.;-18446744073709551617;");
}

TEST(JsonTokenizer, ACallbackThatReturnsZeroStopsAtThatByte)
{
    STokenLog log;
    log.stopAfter = 2;
    JSON_config config = Config(&log);
    JSON_parser jc = QV_new_JSON_parser(&config);
    const SFeedResult result = FeedBytes(jc, "[1,2,3]", false);
    // A number has no end mark of its own: the 1 is reported only when the comma arrives, so the
    // stop falls on offset 2 and not on the digit at 1.
    EXPECT_EQ(result.failAt, 2); // the comma that ends the 1
    EXPECT_EQ(result.error, JSON_E_ABORTED);
    // A stopped tokenizer takes nothing more.
    EXPECT_EQ(QV_JSON_parser_char(jc, ' '), 0);
    EXPECT_EQ(QV_JSON_parser_done(jc), 0);
    QV_delete_JSON_parser(jc);
}

TEST(JsonTokenizer, BytesOutsideTheByteRangeAreRejected)
{
    for (int c : {-1, 256, 1000})
    {
        // A fresh tokenizer for each value, as one that has already failed could refuse the next
        // for that reason alone.
        JSON_parser jc = QV_new_JSON_parser(nullptr);
        EXPECT_EQ(QV_JSON_parser_char(jc, c), 0) << c;
        QV_delete_JSON_parser(jc);
    }
}
