/*
 * Checks how the line matcher finds runs of three or more equal pieces, joins crossing runs into
 * one match and picks the trigger of a match. A table of drawn boards covers the shapes, each
 * asked both of a matcher directly and of the board. Separate tests pin down the order of members,
 * the choice of trigger, the search from one item and incomplete lists. The last test compares two
 * ways the matcher can answer, using random boards.
 */
#include "genericswitcher/model/matcher/StandardLinear3Matcher.h"

#include "genericswitcher/model/matcher/Match.h"
#include "wexmoorswitchertest/TextBoard.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <random>

using namespace GenericSwitcher;

namespace
{
// Both drawings have the same shape, with each row ended by a newline. In the result a digit is
// the place of a match in the returned list, counted from 1, and a dot is a cell in no match.
struct SMatchCase
{
    const char* name;
    const char* board;
    // The matches drawn as TextBoard::MatchGrid draws them.
    const char* matches;
};

// The digits fix the search order as well as the shapes. In "aaabaaa" the right-hand run is 1 and
// the left-hand run 2, and a bottom row is numbered before a top one. Where three runs touch, only
// two are joined: with rows at top and bottom of a column, the bottom row and the column form
// match 1, and the rest of the top row stays unmarked.
const SMatchCase MATCH_CASES[] = {
    {"three in a row", "aaa\nbcb\n", "111\n...\n"},
    {"two in a row", "aab\nbcb\n", "...\n...\n"},
    {"three in a column", "ab\nac\nab\n", "1.\n1.\n1.\n"},
    {"run of four", "aaaa\nbcbc\n", "1111\n....\n"},
    {"run of five", "aaaaa\nbcbcb\n", "11111\n.....\n"},
    {"run of six", "cccccc\n", "111111\n"},
    {"other colour interrupts", "aabaa\n", ".....\n"},
    {"empty cell interrupts", "aa.aa\n", ".....\n"},
    {"absent cell interrupts", "aa#aa\n", ".....\n"},
    {"stone interrupts", "a\nX\na\na\n", ".\n.\n.\n.\n"},
    {"locked pieces match", "AAa\nbcb\n", "111\n...\n"},
    {"T", "aaa\nbab\ncac\n", "111\n.1.\n.1.\n"},
    {"upside-down T", "bab\ncac\naaa\n", ".1.\n.1.\n111\n"},
    {"L", "abc\nacb\naaa\n", "1..\n1..\n111\n"},
    {"mirrored L", "aaa\ncba\nbca\n", "111\n..1\n..1\n"},
    {"cross of five each way", "bcacb\ncbabc\naaaaa\nbcacb\ncbabc\n", "..1..\n..1..\n11111\n..1..\n..1..\n"},
    {"two runs with a gap", "aaabaaa\n", "222.111\n"},
    {"matches listed from the bottom up", "aaa\nbcb\nddd\n", "222\n...\n111\n"},
    {"two rows and a column joined at one end", "aaa\nabc\naaa\n", "1..\n1..\n111\n"},
    {"a third run is a match of its own", "a..\na..\na..\naaa\n..a\n..a\n", "2..\n2..\n2..\n111\n..1\n..1\n"},
    {"three columns side by side", "aab\naab\naab\n", "321\n321\n321\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, failures would print the raw bytes of the case.
void PrintTo(const SMatchCase& example, std::ostream* out) { *out << example.name; }

class LineMatcherCases : public ::testing::TestWithParam<SMatchCase>
{
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so other characters
// become '_': "upside-down T" turns into "upside_down_T". Names must also stay unique after this
// replacement.
std::string CaseName(const ::testing::TestParamInfo<SMatchCase>& info)
{
    std::string name;
    // The cast matters because std::isalnum is undefined for negative values, which a plain char
    // can hold.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
} // namespace

// Puts the same question four ways: the matcher and the board must both return the drawn matches,
// and HasMatches must agree with them on each side.
TEST_P(LineMatcherCases, FindsTheMatchesOfTheBoard)
{
    const SMatchCase& example = GetParam();
    TextBoard board(example.board);
    StandardLinear3Matcher matcher;
    const CVector<SP<MatchableFacet>>& matchables = board.Board().GetMatchables();
    const CVector<SP<Match>> matches =
        matcher.GetMatches(board.columns, board.rows, matchables, CVector<SP<MatchableFacet>>());

    EXPECT_EQ(board.MatchGrid(matches), example.matches);
    EXPECT_EQ(matcher.HasMatches(board.columns, board.rows, matchables), matches.GetSize() > 0);
    EXPECT_EQ(board.MatchGrid(board.Board().GetMatches()), example.matches);
    EXPECT_EQ(board.Board().HasMatches(), matches.GetSize() > 0);
}

// Each table row becomes a test of its own, such as
// "Boards/LineMatcherCases.FindsTheMatchesOfTheBoard/run_of_four".
INSTANTIATE_TEST_SUITE_P(Boards, LineMatcherCases, ::testing::ValuesIn(MATCH_CASES), CaseName);

TEST(LineMatcher, GroupsRunsInTheOrderTheyAreFound)
{
    // Row 2 from its right end leftwards, then column 0 upwards.
    TextBoard board("aaa\nabc\naaa\n");
    StandardLinear3Matcher matcher;
    const CVector<SP<Match>> matches =
        matcher.GetMatches(board.columns, board.rows, board.Board().GetMatchables(), CVector<SP<MatchableFacet>>());

    ASSERT_EQ(matches.GetSize(), 1);
    // The corner 0,2 belongs to both runs but is listed once, so 3 + 3 cells give five members.
    EXPECT_EQ(TextBoard::Cells(matches[0]->GetMatchables()), "2,2 1,2 0,2 0,1 0,0");
    EXPECT_EQ(matches[0]->GetWidth(), 3u);
    EXPECT_EQ(matches[0]->GetHeight(), 3u);
}

// The stored trigger item stays null when no candidates are passed, while GetTriggerMatchable
// falls back to the first member, here 2,2 at the right end of the bottom row.
TEST(LineMatcher, WithoutTriggerCandidatesTheFirstItemIsTheTrigger)
{
    TextBoard board("bab\ncac\naaa\n");
    StandardLinear3Matcher matcher;
    const CVector<SP<Match>> matches =
        matcher.GetMatches(board.columns, board.rows, board.Board().GetMatchables(), CVector<SP<MatchableFacet>>());

    ASSERT_EQ(matches.GetSize(), 1);
    EXPECT_TRUE(matches[0]->GetPointerToMatchableItem()->IsNull());
    EXPECT_EQ(TextBoard::Cell(matches[0]->GetTriggerMatchable()), "2,2");
}

// The order of the members decides, not the order of the candidates. Candidates outside the match
// are ignored, and if none is inside, the trigger stays null and is written as "none".
TEST(LineMatcher, TriggerIsTheCandidateFoundFirstInTheMatch)
{
    struct SCase
    {
        // Two cells, each given as column and then row.
        unsigned int candidates[2][2];
        const char* trigger;
    };
    const SCase cases[] = {
        {{{1, 0}, {1, 1}}, "1,0"},
        {{{1, 1}, {0, 0}}, "0,0"},
        // Both in the match: the group holds 2,0 then 1,0 then 0,0.
        {{{0, 0}, {1, 0}}, "1,0"},
        {{{0, 1}, {2, 1}}, "none"},
    };
    for (const SCase& example : cases)
    {
        TextBoard board("aaa\nbcb\n");
        CVector<SP<MatchableFacet>> candidates;
        for (const auto& cell : example.candidates)
            candidates.PushBack(board.MatchableAt(cell[0], cell[1]));
        StandardLinear3Matcher matcher;
        const CVector<SP<Match>> matches =
            matcher.GetMatches(board.columns, board.rows, board.Board().GetMatchables(), candidates);

        ASSERT_EQ(matches.GetSize(), 1);
        EXPECT_EQ(TextBoard::Cell(*matches[0]->GetPointerToMatchableItem()), example.trigger) << example.trigger;
    }
}

// The item comes first, then its neighbours to the left and to the right: 2,0, then 1,0, then 3,0.
// An item in no run, like the 'b' at 0,0, and a null item both give a null match.
TEST(LineMatcher, MatchForOneItemStartsAtTheItem)
{
    TextBoard board("baaa\ncbcb\n");
    StandardLinear3Matcher matcher;
    const CVector<SP<MatchableFacet>>& matchables = board.Board().GetMatchables();

    const SP<Match> match = matcher.GetMatchForItem(board.MatchableAt(2, 0), board.columns, board.rows, matchables,
                                                    CVector<SP<MatchableFacet>>());
    ASSERT_FALSE(match.IsNull());
    EXPECT_EQ(TextBoard::Cells(match->GetMatchables()), "2,0 1,0 3,0");
    EXPECT_TRUE(matcher
                    .GetMatchForItem(board.MatchableAt(0, 0), board.columns, board.rows, matchables,
                                     CVector<SP<MatchableFacet>>())
                    .IsNull());
    EXPECT_TRUE(
        matcher
            .GetMatchForItem(SP<MatchableFacet>(), board.columns, board.rows, matchables, CVector<SP<MatchableFacet>>())
            .IsNull());
}

// An empty list is valid input even with a board size of 8 by 8, and gives no matches.
TEST(LineMatcher, NoMatchablesNoMatches)
{
    StandardLinear3Matcher matcher;
    const CVector<SP<MatchableFacet>> none;
    EXPECT_FALSE(matcher.HasMatches(8, 8, none));
    EXPECT_EQ(matcher.GetMatches(8, 8, none, none).GetSize(), 0);
}

TEST(LineMatcher, MatchableMissingFromTheListInterruptsARun)
{
    TextBoard board("aaaaa\n");
    // A copy, so that taking an element out leaves the board's own pieces alone.
    CVector<SP<MatchableFacet>> matchables = board.Board().GetMatchables();
    // Of five in a row, losing the middle one leaves two pairs, too short for a match. The matcher
    // must go by the list it is given, although the piece still stands on the board.
    matchables.RemoveElement(2);
    StandardLinear3Matcher matcher;
    EXPECT_FALSE(matcher.HasMatches(board.columns, board.rows, matchables));
}

namespace
{
// Matches as their members' cells in order, with the trigger's cell.
std::string Described(const CVector<SP<Match>>& matches)
{
    // Three pieces in the top row found from the right read "2,0 1,0 0,0 @2,0". Member order and
    // trigger are both part of the text, so a comparison covers them as well.
    std::string text;
    for (const SP<Match>& match : matches)
        text += TextBoard::Cells(match->GetMatchables()) + " @" + TextBoard::Cell(match->GetTriggerMatchable()) + "\n";
    return text;
}
} // namespace

TEST(LineMatcher, GridAnswersAsTheSearchOverTheList)
{
    // A piece far off the board forms no run but keeps the matcher from laying the list out on
    // its grid, so the same list is answered both ways.
    std::mt19937 random(3);
    // 'a' and 'b' appear twice among the eight characters and so come up twice as often as 'c',
    // which makes runs more frequent.
    const char characters[] = "abcab.X#";
    for (int example = 0; example < 200; ++example)
    {
        std::string text;
        for (int row = 0; row < 6; ++row)
        {
            for (int column = 0; column < 7; ++column)
                text += characters[random() % 8];
            text += '\n';
        }
        TextBoard board(text.c_str());
        const CVector<SP<MatchableFacet>> onBoard = board.Board().GetMatchables();
        // Copied from the untouched list, so the two differ only in the far-off piece added at the
        // end.
        CVector<SP<MatchableFacet>> withStray = onBoard;
        withStray.PushBack(FacetUtils::CreateFacet<MatchableFacet>(board.kinds.MakeAt(1, 1000, 1000)->GetEntity()));
        CVector<SP<MatchableFacet>> candidates;
        for (const SP<MatchableFacet>& matchable : onBoard)
        {
            // Takes about one piece in five, so matches with no candidate, one or several can all
            // occur.
            if (random() % 5 == 0)
                candidates.PushBack(matchable);
        }
        StandardLinear3Matcher matcher;
        EXPECT_EQ(Described(matcher.GetMatches(7, 6, onBoard, candidates)),
                  Described(matcher.GetMatches(7, 6, withStray, candidates)))
            << text;
        EXPECT_EQ(matcher.HasMatches(7, 6, onBoard), matcher.HasMatches(7, 6, withStray)) << text;
        // Asks for every piece on the board, including those in no run, where both ways must
        // return null.
        for (const SP<MatchableFacet>& item : onBoard)
        {
            CVector<SP<Match>> fromGrid;
            CVector<SP<Match>> fromList;
            fromGrid.PushBack(matcher.GetMatchForItem(item, 7, 6, onBoard, candidates));
            fromList.PushBack(matcher.GetMatchForItem(item, 7, 6, withStray, candidates));
            // Described reads the members of each match, so a null must not reach it. If either
            // result is null, only the nullness of the two is compared.
            if (fromGrid[0].IsNull() || fromList[0].IsNull())
                EXPECT_EQ(fromGrid[0].IsNull(), fromList[0].IsNull()) << text;
            else
                EXPECT_EQ(Described(fromGrid), Described(fromList)) << text;
        }
    }
}
