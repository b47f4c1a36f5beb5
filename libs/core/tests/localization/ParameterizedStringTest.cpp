/*
 * Fills {name} placeholders from lists of named parameters and compares the result with expected
 * text. One route stores the text first, which turns it into a %s format plus a list of ids, and
 * then formats from those two; the other formats the literal text in one call through a scratch
 * buffer. The main table sends its texts down both routes, as their results differ for an unclosed
 * placeholder. Further tests pin down where long names, long values and surplus placeholders are
 * cut.
 */
#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CParameterizedString.h"
#include "core/localization/CParameterizedStringParser.h"
#include "core/localization/CParameterizedStringUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string FormatStored(const char* text, const CLocalizationParameters& parameters)
{
    CParameterizedString stored;
    // Set has to run first: it produces both the format and the ids that the parser reads below.
    stored.Set(text);
    CStaticArray<char, 4096> out;
    CParameterizedStringParser::GetString(out, stored.GetFormat(), stored.GetParameterIds(), parameters.GetList());
    // The return type copies the characters into a std::string before the local array goes out of
    // scope.
    return out.GetData();
}

std::string FormatLiteral(const char* text, const CLocalizationParameters& parameters)
{
    CStaticArray<char, 4096> out;
    CParameterizedStringUtil::GetString<4096>(out, text, parameters.GetList());
    return out.GetData();
}
} // namespace

TEST(ParameterizedString, PlaceholdersTakeTheirNamedValues)
{
    const CLocalizationParameter name(CStringId("name"), "Ann");
    const CLocalizationParameter a(CStringId("a"), 5, "%d");
    const CLocalizationParameter b(CStringId("b"), 7, "%d");
    const CLocalizationParameter ab(CStringId("ab"), "AB");
    const CLocalizationParameter otherAnn(CStringId("name"), "Bob");
    struct SCase
    {
        const char* text;
        CLocalizationParameters parameters;
        // Expected from FormatStored; the next field is the one for FormatLiteral.
        const char* stored;
        const char* literal;
    };
    // In "x} {a%b}" the first brace closes nothing and stays as text, while the % inside the name
    // is dropped, so the id looked up is "ab". A % outside a placeholder is plain text: "{a}% of
    // {b}" gives "5% of 7".
    const SCase cases[] = {
        {"Hello {name}!", CLocalizationParameters(name), "Hello Ann!", "Hello Ann!"},
        {"Hello {name}!", CLocalizationParameters(a), "Hello (MISSING_PARAM)!", "Hello (MISSING_PARAM)!"},
        {"100%", CLocalizationParameters(), "100%", "100%"},
        {"{a}% of {b}", CLocalizationParameters(a, b), "5% of 7", "5% of 7"},
        {"{a}{b}{a}", CLocalizationParameters(a, b), "575", "575"},
        {"x} {a%b}", CLocalizationParameters(ab), "x} AB", "x} AB"},
        // The first of two parameters with one name wins.
        {"{name}", CLocalizationParameters(name, otherAnn), "Ann", "Ann"},
        // An open placeholder at the end: nothing when stored, the next (unnamed) slot when literal.
        {"Hi {name", CLocalizationParameters(name), "Hi ", "Hi (MISSING_PARAM)"},
        {"", CLocalizationParameters(), "", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatStored(c.text, c.parameters), c.stored);
        EXPECT_EQ(FormatLiteral(c.text, c.parameters), c.literal);
    }
}

TEST(ParameterizedString, RecordsPlaceholderIdsInClosingOrder)
{
    CParameterizedString stored;
    stored.Set("{a}{b}{a}");
    // Two names but three ids: a repeated placeholder is recorded again, because the ids pair up
    // with the %s conversions by position.
    ASSERT_EQ(stored.GetParameterIds().GetSize(), 3);
    EXPECT_EQ(stored.GetParameterIds()[0], CStringId("a"));
    EXPECT_EQ(stored.GetParameterIds()[1], CStringId("b"));
    EXPECT_EQ(stored.GetParameterIds()[2], CStringId("a"));
    EXPECT_STREQ(stored.GetFormat(), "%s%s%s");

    stored.Set("");
    // An empty text leaves a null format, not "", and clears the ids of the earlier Set.
    EXPECT_EQ(stored.GetFormat(), nullptr);
    EXPECT_EQ(stored.GetParameterIds().GetSize(), 0);
}

TEST(ParameterizedString, MoreThanEightPlaceholdersNeverReadPastTheArguments)
{
    const CLocalizationParameter p(CStringId("p"), "P");
    // Ten placeholders but eight values in the result; the bar shows that text after the surplus
    // ones still comes through.
    const char* text = "{p}{p}{p}{p}{p}{p}{p}{p}{p}{p}|";
    EXPECT_EQ(FormatStored(text, CLocalizationParameters(p)), "PPPPPPPP|");
    EXPECT_EQ(FormatLiteral(text, CLocalizationParameters(p)), "PPPPPPPP|");
}

TEST(ParameterizedString, LongNamesAreCutNotOverrun)
{
    const std::string longName(300, 'n');
    const std::string text = "<{" + longName + "}>";
    // The parameter is found under the first 127 letters of the 300, and the ">" shows that
    // parsing resumes after the real closing brace.
    const CLocalizationParameter cut(CStringId(std::string(127, 'n').c_str()), "v");
    EXPECT_EQ(FormatStored(text.c_str(), CLocalizationParameters(cut)), "<v>");
}

TEST(ParameterizedString, FormattingStaysWithinTheCallersStorage)
{
    const std::string big(5000, 'x');
    const CLocalizationParameter value(CStringId("v"), big.c_str());
    CParameterizedString stored;
    stored.Set("{v}{v}");
    CStaticArray<char, 64> small;
    CParameterizedStringParser::GetString(small, stored.GetFormat(), stored.GetParameterIds(),
                                          CLocalizationParameters(value).GetList());
    // 64 chars hold 63 letters and the terminator, so even the first 5000-letter value is cut.
    EXPECT_EQ(std::string(small.GetData()), std::string(63, 'x'));

    // A literal text longer than the scratch is cut, whole %% pairs only.
    const std::string percents(100, '%');
    CStaticArray<char, 4096> out;
    // A scratch of 16 has room for 15 characters. Seven pairs take 14, and half a pair does not go
    // in the last place, so 7 signs come out.
    CParameterizedStringUtil::GetString<16>(out, percents.c_str(), CLocalizationParameters().GetList());
    EXPECT_EQ(std::string(out.GetData()), std::string(7, '%'));
}

TEST(ParameterizedString, ForeignFormatsAreRefused)
{
    CStaticArray<char, 64> out;
    CVector<CStringId> ids;
    CParameterizedStringParser::GetString(out, "%d %n", ids, CLocalizationParameters().GetList());
    EXPECT_STREQ(out.GetData(), "");
}

TEST(LocalizationParameter, NumbersArePrintedIntoTheOwnBufferAndCutAt14)
{
    const CLocalizationParameter answer(CStringId("n"), 42, "%d");
    EXPECT_STREQ(answer.GetText(), "42");
    // The full text would be 19 zeros and a 7; the first 14 characters are kept, so the digit is
    // lost.
    const CLocalizationParameter wide(CStringId("n"), 7, "%020d");
    EXPECT_STREQ(wide.GetText(), "00000000000000");
    // A copy points at its own buffer.
    CLocalizationParameter copy(answer);
    EXPECT_STREQ(copy.GetText(), "42");
    // Compares the addresses, not the characters. A shared pointer would dangle once the source
    // parameter is gone.
    EXPECT_NE(copy.GetText(), answer.GetText());
    EXPECT_EQ(CLocalizationParameter().GetText(), nullptr);
}
