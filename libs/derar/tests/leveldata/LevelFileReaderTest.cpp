/*
 * Exercises the two reads of a level file: the first holds the text to a table of bounds and lists
 * the entry ids, the second builds the wanted entries as a JSON tree. The tests share the table, a
 * helper that wraps a level's members in a whole file, and one that turns the first read's outcome
 * into a single string. Ids from the first read and keep flags for the second line up by position
 * in "levels".
 */
#include "derar/leveldata/CLevelFileReader.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>

namespace
{
using Derar::CLevelFileReader;
using Derar::SLevelField;

// At most 5 levels of at most 5 members: moves, a board of at most 4 cells of at most 2 layers,
// a name and a mode with at most 3 rewards.
const SLevelField FIELDS[] = {
    {-1, "moves", SLevelField::NUMBER, 1, 999, 0}, {-1, "board", SLevelField::LIST, 0, 0, 4},
    {1, nullptr, SLevelField::LIST, 0, 0, 2},      {2, nullptr, SLevelField::NUMBER, 0, UINT_MAX, 0},
    {-1, "name", SLevelField::TEXT, 0, 0, 8},      {-1, "mode", SLevelField::OBJECT, 0, 0, 2},
    {5, "rewards", SLevelField::LIST, 0, 0, 3},    {6, nullptr, SLevelField::NUMBER, 0, UINT_MAX, 0},
};
// A row of FIELDS starts with the index of the row it sits under, or -1 for a member of the level
// itself: row 2 with parent 1 is a cell of "board", row 3 with parent 2 a layer in it, row 7 with
// parent 6 a reward. A row put in between shifts the later indices, so the parents must follow.
const Derar::SLevelFileRules RULES = {5, 5, FIELDS, static_cast<int>(sizeof(FIELDS) / sizeof(FIELDS[0]))};

// Writes the id ahead of the level, which is why refusals read "level 1: ...". The wrapper puts 32
// bytes before the members and 4 after them, and byte positions in expected errors count these.
std::string Level(const std::string& members) { return "{\"levels\": [{\"id\": 1, \"level\": {" + members + "}}]}"; }

// An empty result means the check passed. A crossed bound gives its line from why; a failure that
// leaves why empty gives "no levels: " plus error, which may itself be empty.
std::string Check(const std::string& text, CVector<int>* ids = nullptr)
{
    CVector<int> read;
    std::string why;
    std::string error;
    const bool passed =
        CLevelFileReader::Check(text.data(), static_cast<unsigned int>(text.size()), &RULES, read, why, error);
    if (ids != nullptr)
        *ids = read;
    return passed ? std::string() : why.empty() ? "no levels: " + error : why;
}
} // namespace

// Each member is held to its bound at the first value past it; the line names the level (or its
// entry when the id comes later) and the member, and quotes what the file said.
TEST(LevelFileReader, RefusesAFileAtTheFirstValuePastABound)
{
    // 1001 digits, more than 64 bits or a double can hold, so the refusal must not depend on the
    // value fitting a number type.
    const std::string longNumber = "1" + std::string(1000, '0');
    struct SCase
    {
        const char* name;
        std::string text;
        const char* why;
    };
    // Bounds apply to values of the expected kind: 20.5 passes and 999.5 fails, while six numbers
    // in a list under "moves" pass uncounted. Unknown members do count, so a to e and then "moves"
    // make six against five. In the broken board the first ! is at offset 14 of 17 bytes: 32 + 14
    // gives byte 46, and 32 + 17 + 4 gives 53. The padding case drops the wrapper's opening brace
    // with substr(1), so "pad" and "levels" share one object.
    const SCase cases[] = {
        {"within every bound",
         Level("\"moves\": 20, \"board\": [[1, 2], [], [3], [4294967295]], \"name\": \"eightchr\", "
               "\"mode\": {\"rewards\": [6500, 6501, 6502]}"),
         ""},
        {"a fourth reward", Level("\"mode\": {\"rewards\": [6500, 6501, 6502, 6500]}"),
         "level 1: \"mode.rewards\" lists more than 3 entries"},
        {"a fifth cell", Level("\"board\": [[1], [1], [1], [1], [1]]"), "level 1: \"board\" lists more than 4 entries"},
        {"a third layer", Level("\"board\": [[1], [1, 2, 3]]"), "level 1: \"board[1]\" lists more than 2 entries"},
        {"a kind past 32 bits", Level("\"board\": [[4294967296]]"),
         "level 1: \"board[0][0]\" is 4294967296, not 0 to 4294967295"},
        {"a negative kind", Level("\"board\": [[-1]]"), "level 1: \"board[0][0]\" is -1, not 0 to 4294967295"},
        {"no moves", Level("\"moves\": 0"), "level 1: \"moves\" is 0, not 1 to 999"},
        {"moves past 64 bits", Level("\"moves\": " + longNumber),
         "level 1: \"moves\" is 100000000000000000000000... (1001 characters), not 1 to 999"},
        {"moves past a double", Level("\"moves\": 1e400"), "level 1: \"moves\" is 1e400, not 1 to 999"},
        {"a real within the range", Level("\"moves\": 20.5"), ""},
        {"a real past it", Level("\"moves\": 999.5"), "level 1: \"moves\" is 999.5, not 1 to 999"},
        {"a long name", Level("\"name\": \"ninechars\""), "level 1: \"name\" is a text of 9 bytes, more than 8"},
        {"a sixth member, unknown ones counted",
         Level("\"a\": 1, \"b\": [], \"c\": {}, \"d\": 4, \"e\": 5, \"moves\": 20"),
         "level 1: the description carries more than 5 members"},
        {"a third member of the mode", Level("\"mode\": {\"x\": 1, \"y\": 2, \"rewards\": []}"),
         "level 1: \"mode\" carries more than 2 members"},
        {"an id past 32 bits", "{\"levels\": [{\"id\": 4294967297, \"level\": {}}]}",
         "entry 0 of \"levels\": \"id\" is 4294967297, not a level from 1 to 2147483647"},
        {"an id of 0", "{\"levels\": [{\"level\": {}, \"id\": 0}]}",
         "entry 0 of \"levels\": \"id\" is 0, not a level from 1 to 2147483647"},
        {"an id as a text", "{\"levels\": [{\"id\": \"2\"}]}",
         "entry 0 of \"levels\": \"id\" is a text, not a level from 1 to 2147483647"},
        {"an id as a real", "{\"levels\": [{\"id\": 2.0}]}",
         "entry 0 of \"levels\": \"id\" is 2.0, not a level from 1 to 2147483647"},
        {"the id after the level", "{\"levels\": [{\"level\": {\"moves\": 0}, \"id\": 7}]}",
         "entry 0 of \"levels\": \"moves\" is 0, not 1 to 999"},
        {"a sixth entry", "{\"levels\": [1, {}, {\"id\": 3}, {\"id\": 4}, {\"id\": 5}, {\"id\": 6}]}",
         "\"levels\" lists more than 5 entries"},
        {"an entry of many members",
         "{\"levels\": [{\"a\":1,\"b\":1,\"c\":1,\"d\":1,\"e\":1,\"f\":1,\"g\":1,\"h\":1,\"i\":1}]}",
         "entry 0 of \"levels\": the entry carries more than 8 members"},
        // The read stops at the excess: what follows it is never looked at, broken or not.
        {"broken text past the excess", Level("\"board\": [[1], [1], [1], [1], [1] !!!"),
         "level 1: \"board\" lists more than 4 entries"},
        {"broken text within the bounds", Level("\"board\": [[1] !!!"),
         "no levels: invalid character at byte 46 of 53"},
        {"no levels", "{\"level\": []}", "no levels: "},
        {"levels that are no list", "{\"levels\": {}}", "no levels: "},
        // Padding the levels do not use is walked over, not held, however deep or long.
        {"padding outside the levels", "{\"pad\": [[], {}, [[[]]], {\"a\": [1, 2, 3, 4, 5]}], " + Level("").substr(1),
         ""},
        {"a value of another kind", Level("\"moves\": [1, 2, 3, 4, 5, 6], \"board\": {\"a\": 1}, \"name\": 5"), ""},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(Check(test.text), test.why);
    }
}

// The second read keeps only the entries asked for, each with its id and the members the rules
// name; a value of another kind stands as null, where the level's own check names it.
TEST(LevelFileReader, BuildsOnlyTheMembersNamedOfTheEntriesKept)
{
    const std::string text = "{\"pad\": [[], {}], \"levels\": [{\"id\": 1, \"extra\": [1, 2], \"level\": {\"moves\": "
                             "20, \"unread\": {\"a\": [1]}, \"board\": [[1, 2]], \"name\": 5, \"mode\": {\"x\": 1, "
                             "\"rewards\": [7]}}}, {\"id\": 2, \"level\": {\"moves\": 3}}, 5, {\"level\": {}}, "
                             "{\"level\": {\"moves\": 4.5}, \"id\": 3}]}";
    CVector<int> ids;
    ASSERT_EQ(Check(text, &ids), "");
    // Entries without an id, here the bare 5 and the lone level, still take a slot, so ids[i] and
    // keep[i] speak of the same entry.
    ASSERT_EQ(ids.GetSize(), 5);
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], CLevelFileReader::NO_ID);
    EXPECT_EQ(ids[3], CLevelFileReader::NO_ID);
    EXPECT_EQ(ids[4], 3);
    CVector<bool> keep;
    for (bool kept : {true, false, false, false, true})
        keep.PushBack(kept);
    Json::CJsonParser parser;
    ASSERT_TRUE(
        CLevelFileReader::Build(text.data(), static_cast<unsigned int>(text.size()), &RULES, keep, parser, nullptr));
    // Entries 0 and 4 become neighbours, so positions in the built list no longer match ids or
    // keep. Members stay in the order of the text, which leaves the last entry's id after its
    // level.
    EXPECT_EQ(Json::CJsonEncoder::Encode(*parser.GetRoot()),
              "{\"levels\":[{\"id\":1,\"level\":{\"moves\":20,\"board\":[[1,2]],\"name\":null,\"mode\":{\"rewards\":["
              "7]}}},{\"level\":{\"moves\":4.5},\"id\":3}]}");
}

// A read another thread cancels stops at its next token and keeps nothing.
TEST(LevelFileReader, ACancelledReadStops)
{
    const std::string text = Level("\"moves\": 20");
    // Set before the read starts, so the outcome needs no second thread and no timing. The text is
    // within the bounds, which leaves the flag as the one cause of failure.
    const std::atomic<bool> cancelled(true);
    CVector<int> ids;
    std::string why;
    std::string error;
    EXPECT_FALSE(CLevelFileReader::Check(text.data(), static_cast<unsigned int>(text.size()), &RULES, ids, why, error,
                                         &cancelled));
    EXPECT_EQ(ids.GetSize(), 0);
    Json::CJsonParser parser;
    CVector<bool> keep;
    keep.PushBack(true);
    EXPECT_FALSE(
        CLevelFileReader::Build(text.data(), static_cast<unsigned int>(text.size()), &RULES, keep, parser, &cancelled));
    // Either outcome is accepted: no root at all, or one the parser marks as not valid.
    EXPECT_EQ(parser.GetRoot() == nullptr || !parser.IsValid(), true);
}
