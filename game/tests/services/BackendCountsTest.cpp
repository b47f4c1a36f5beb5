// The counts the game keeps from the backend's answers (balances, booster and item amounts,
// levels' scores and stars, toplist scores) are taken only from 0 to the largest int; anything
// else refuses the answer as a wrong shape.
#include "appointment/AppAppointmentItemDto.h"
#include "derar/booster/AppBoosterDto.h"
#include "derar/starlevel/AppStarLevelDto.h"
#include "derar/starlevel/AppToplistEntryDto.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "vedozorari-clientapi/currency/AppVirtualCurrencyBalanceDto.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using Vedozorari::RpcJson::CReadCheck;

// Reads the object with the count written in at "#"; false when refused. value is the count read.
using FRead = std::function<bool(const Json::CJsonNode*, CReadCheck&, long long& value)>;

// Wraps a DTO type and the getter of one count into a plain FRead, so that one table can hold
// kinds with unrelated types. The DTO type is named by the caller and the getter's type is
// deduced.
template <typename TDto, typename FGet>
FRead Reader(FGet get)
{
    return [get](const Json::CJsonNode* node, CReadCheck& check, long long& value)
    {
        // Each read starts from a fresh DTO, so nothing from an earlier count can remain in it.
        TDto dto;
        const bool read = dto.FromJsonObject(node, check);
        // The field is fetched even when the read was refused; that is how the test sees that a
        // refused count did not get in.
        value = static_cast<long long>(get(dto));
        return read;
    };
}

struct SKind
{
    const char* name;
    // JSON text with a single "#" where the count goes. The other fields hold valid values, so a
    // refusal can only come from the count.
    const char* object;
    FRead read;
};
} // namespace

TEST(BackendCounts, EachKindTakesOnlyCountsFromZeroToTheLargestInt)
{
    const SKind kinds[] = {
        {"soft currency", "{\"softCurrency\":#,\"hardCurrency\":3}",
         Reader<Vedozorari::AppVirtualCurrencyBalanceDto>([](const auto& dto) { return dto.GetSoftCurrency(); })},
        {"hard currency", "{\"softCurrency\":3,\"hardCurrency\":#}",
         Reader<Vedozorari::AppVirtualCurrencyBalanceDto>([](const auto& dto) { return dto.GetHardCurrency(); })},
        {"booster", "{\"typeId\":6100,\"amount\":#}",
         Reader<Derar::AppBoosterDto>([](const auto& dto) { return dto.GetAmount(); })},
        {"item", "{\"itemId\":6150,\"amount\":#}",
         Reader<AppAppointmentItemDto>([](const auto& dto) { return dto.GetAmount(); })},
        {"level score", "{\"id\":4,\"score\":#,\"stars\":2}",
         Reader<Derar::AppStarLevelDto>([](const auto& dto) { return dto.GetScore(); })},
        {"level stars", "{\"id\":4,\"score\":900,\"stars\":#}",
         Reader<Derar::AppStarLevelDto>([](const auto& dto) { return dto.GetStars(); })},
        {"toplist score", "{\"userId\":7,\"value\":#}",
         Reader<Derar::AppToplistEntryDto>([](const auto& dto) { return dto.GetValue(); })},
    };
    // The limits are tried from both sides: 2147483647 is taken and 2147483648 refused. A fraction
    // or a quoted number is a wrong type rather than out of range.
    const struct
    {
        // Put into the JSON as it stands, so the quotes around 12 are part of the text and make it
        // a string.
        const char* count;
        CReadCheck::EProblem problem;
        long long value;
    } counts[] = {
        {"9223372036854775807", CReadCheck::PROBLEM_OUT_OF_RANGE, 0},
        {"2147483648", CReadCheck::PROBLEM_OUT_OF_RANGE, 0},
        {"-5", CReadCheck::PROBLEM_OUT_OF_RANGE, 0},
        {"-9223372036854775808", CReadCheck::PROBLEM_OUT_OF_RANGE, 0},
        {"1.5", CReadCheck::PROBLEM_WRONG_TYPE, 0},
        {"\"12\"", CReadCheck::PROBLEM_WRONG_TYPE, 0},
        {"0", CReadCheck::PROBLEM_NONE, 0},
        {"250", CReadCheck::PROBLEM_NONE, 250},
        {"2147483647", CReadCheck::PROBLEM_NONE, 2147483647},
    };
    for (const SKind& kind : kinds)
    {
        for (const auto& count : counts)
        {
            std::string text = kind.object;
            // Only the one character "#" is replaced, so the count may have any length: a booster
            // with 250 becomes {"typeId":6100,"amount":250}.
            text.replace(text.find('#'), 1, count.count);
            SCOPED_TRACE(std::string(kind.name) + ": " + text);
            Json::CJsonParser parser;
            // The text has to parse for every count, even the largest. Otherwise a refusal below
            // would come from the parser and not from the DTO's range check.
            ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                                static_cast<int>(text.size())));
            // New for each case, so that a problem reported for one count cannot show up in the
            // next.
            CReadCheck check;
            // No row expects -1, so a reader that never wrote the value would be noticed.
            long long value = -1;
            // A count of 0 and a refused one both leave 0 in the field; only the result and the
            // reported problem tell them apart.
            EXPECT_EQ(count.problem == CReadCheck::PROBLEM_NONE, kind.read(parser.GetRoot(), check, value));
            EXPECT_EQ(count.problem, check.GetProblem());
            // A refused count leaves the field as it was.
            EXPECT_EQ(count.value, value);
        }
    }
}
