/*
 * Picks the first pattern that fits a match and takes the score from it.
 */
#include "genericswitcher/model/MatchPatternsModel.h"

#include "genericswitcher/model/MatchPatternEnum.h"

namespace GenericSwitcher
{
MatchPatternsModel::MatchPatternsModel(Robotlegs::ServiceLocator& locator) : Robotlegs::Actor(locator)
{
    // The order is the priority. A match 4 wide and 3 high fails five in a row, then fits T or L
    // before four in a row is tried. NO_MATCH fits everything and so has to come last.
    patterns.PushBack(MatchPatternEnum::FIVE_IN_A_ROW);
    patterns.PushBack(MatchPatternEnum::T_OR_L_MATCH);
    patterns.PushBack(MatchPatternEnum::FOUR_IN_A_ROW);
    patterns.PushBack(MatchPatternEnum::THREE_IN_A_ROW);
    patterns.PushBack(MatchPatternEnum::NO_MATCH);
}

MatchPatternsModel::~MatchPatternsModel() {}

MatchPatternEnum* MatchPatternsModel::GetMatchingPattern(const Match& match) const
{
    for (const SP<MatchPatternEnum>& pattern : patterns)
    {
        if (pattern->Matches(match))
            return pattern.Get();
    }
    return MatchPatternEnum::NO_MATCH.Get();
}

unsigned int MatchPatternsModel::GetScoreForMatch(const Match& match) const
{
    return GetMatchingPattern(match)->GetScore();
}
} // namespace GenericSwitcher
