/*
 * Checks how the shape of a match decides its pattern and score, how the patterns are chained, and
 * how a Match measures its pieces, picks its trigger and is filled again. MatchOn turns a list of
 * cells into a match of real facets, so a case needs only coordinates. PatternScores gives the
 * shared static patterns their scores for the length of one test.
 */
#include "genericswitcher/model/MatchPatternsModel.h"

#include "genericswitcher/model/MatchPatternEnum.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorswitchertest/TestEntityKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace GenericSwitcher;

namespace
{
typedef std::vector<std::pair<unsigned int, unsigned int>> Cells;

// A match of apples on the given cells, in that order.
SP<Match> MatchOn(TestEntityKinds& kinds, const Cells& cells)
{
    // Kind 1 must have been added to kinds beforehand, because the object made from it is used at
    // once for its entity.
    CVector<SP<MatchableFacet>> matchables;
    for (const auto& cell : cells)
        matchables.PushBack(
            SP<MatchableFacet>(new MatchableFacet(kinds.MakeAt(1, cell.first, cell.second)->GetEntity())));
    return SP<Match>(new Match(matchables, SP<MatchableFacet>()));
}

// Pattern scores are shared by the whole program; a test sets them only while it runs.
class PatternScores
{
public:
    PatternScores()
    {
        // The scores follow the order of PATTERNS: five in a row, T or L, four in a row, three in
        // a row. The most valuable pattern stands first.
        const unsigned int scores[] = {500, 300, 120, 60};
        for (int i = 0; i < 4; ++i)
            MatchPatternEnum::PATTERNS[i]->SetScore(scores[i]);
    }
    ~PatternScores()
    {
        for (const SP<MatchPatternEnum>& pattern : MatchPatternEnum::PATTERNS)
            pattern->SetScore(0);
    }
};
} // namespace

TEST(MatchPatternsModel, MatchesTakeTheMostValuablePatternTheirShapeFits)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1}})"));
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    const MatchPatternsModel model(locator);
    // The object needs a name: a temporary would be destroyed at the end of this statement and set
    // the scores back to 0 before the cases run.
    const PatternScores scores;

    // Several shapes fit more than one pattern. The L of four by three holds a row of four worth
    // 120 but counts as T or L for 300, and the five crossed by three is also a T or L shape but
    // takes the 500. A match without pieces gets NO_MATCH and 0.
    const struct
    {
        const char* shape;
        Cells cells;
        const MatchPatternEnum* pattern;
        unsigned int score;
    } cases[] = {
        {"row of three", {{2, 4}, {3, 4}, {4, 4}}, MatchPatternEnum::THREE_IN_A_ROW.Get(), 60},
        {"column of three", {{0, 5}, {0, 6}, {0, 7}}, MatchPatternEnum::THREE_IN_A_ROW.Get(), 60},
        {"row of four", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, MatchPatternEnum::FOUR_IN_A_ROW.Get(), 120},
        {"column of five", {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}, MatchPatternEnum::FIVE_IN_A_ROW.Get(), 500},
        {"T", {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}, MatchPatternEnum::T_OR_L_MATCH.Get(), 300},
        {"L of four by three",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}},
         MatchPatternEnum::T_OR_L_MATCH.Get(),
         300},
        {"five crossed by three",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {2, 0}, {2, 2}},
         MatchPatternEnum::FIVE_IN_A_ROW.Get(),
         500},
        {"no pieces", {}, MatchPatternEnum::NO_MATCH.Get(), 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shape);
        const SP<Match> match = MatchOn(kinds, c.cells);
        EXPECT_EQ(model.GetMatchingPattern(*match), c.pattern);
        EXPECT_EQ(model.GetScoreForMatch(*match), c.score);
    }
}

TEST(MatchPatternEnum, PatternsAreChainedNewestFirst)
{
    std::vector<std::string> names;
    // The chain runs opposite to PATTERNS, from the least valuable to the most, and has no_match
    // at its head.
    for (const MatchPatternEnum* pattern = MatchPatternEnum::GetFirst(); pattern != nullptr;
         pattern = pattern->GetNext())
        names.push_back(pattern->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"no_match", "three_in_a_row", "four_in_a_row", "t_or_l_match",
                                               "five_in_a_row"}));
    EXPECT_EQ(MatchPatternEnum::T_OR_L_MATCH->GetSecondRunLength(), 3);
}

TEST(Match, SpansItsPiecesAndFallsBackToTheFirstAsTrigger)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1}})"));
    // A column through rows 5 to 7 and a row through columns 3 to 5 meet at (3, 7). The corner
    // counts once, so there are five pieces, and each side spans 7 - 5 + 1 = 3 or 5 - 3 + 1 = 3
    // cells.
    const SP<Match> match = MatchOn(kinds, {{3, 5}, {3, 6}, {3, 7}, {4, 7}, {5, 7}});
    EXPECT_EQ(match->GetWidth(), 3u);
    EXPECT_EQ(match->GetHeight(), 3u);
    EXPECT_EQ(match->GetNumberOfMatchables(), 5);
    EXPECT_EQ(match->GetTriggerMatchable().Get(), match->GetMatchables()[0].Get());
    const SP<MatchableFacet> last = match->GetMatchables()[4];
    *match->GetPointerToMatchableItem() = last;
    EXPECT_EQ(match->GetTriggerMatchable().Get(), last.Get());
    // Without pieces there is no first one to fall back to, so the trigger is null.
    EXPECT_TRUE(MatchOn(kinds, {})->GetTriggerMatchable().IsNull());
}

TEST(Match, FilledAgainInPlaceHoldsOnlyItsNewPiecesAndTrigger)
{
    TestEntityKinds kinds;
    ASSERT_TRUE(kinds.Add(1, R"({"instanceId": {}, "tileCoordinates": {}, "matchable": {"color": 1}})"));
    const SP<Match> match = MatchOn(kinds, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    const SP<Match> other = MatchOn(kinds, {{0, 2}, {0, 3}, {0, 4}});
    // The fourth piece is both in the list and the trigger. The three new pieces would never
    // overwrite its slot, so a reference left there would keep it alive.
    const SP<MatchableFacet> old = match->GetMatchables()[3];
    *match->GetPointerToMatchableItem() = old;

    // This is the match's own list, already emptied, so pieces pushed here belong to the match
    // directly.
    CVector<SP<MatchableFacet>>& members = match->StartFilling();
    EXPECT_EQ(match->GetNumberOfMatchables(), 0);
    EXPECT_TRUE(match->GetTriggerMatchable().IsNull());
    // Neither the list nor its slots past the end keep the old pieces.
    EXPECT_EQ(old.GetReferenceCount(), 1);
    for (const SP<MatchableFacet>& piece : other->GetMatchables())
        members.PushBack(piece);
    // The second piece is chosen because the first would also be returned by the fallback and
    // prove nothing.
    match->SetTrigger(other->GetMatchables()[1]);
    // The old row was one cell high; the new column spans rows 2 to 4, so the size follows the new
    // pieces.
    EXPECT_EQ(match->GetHeight(), 3u);
    EXPECT_EQ(match->GetTriggerMatchable().Get(), other->GetMatchables()[1].Get());
}
