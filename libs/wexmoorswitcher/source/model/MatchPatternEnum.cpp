/*
 * Defines the match patterns by the run lengths they need and tests a match's width and height
 * against them. A larger match also fits smaller patterns, so the order in which patterns are
 * tried decides the result.
 */
#include "genericswitcher/model/MatchPatternEnum.h"

#include "genericswitcher/model/matcher/Match.h"

namespace GenericSwitcher
{
// Made in this order when the program starts.
const SP<MatchPatternEnum> MatchPatternEnum::FIVE_IN_A_ROW(new MatchPatternEnum("five_in_a_row", 5, 0));
const SP<MatchPatternEnum> MatchPatternEnum::T_OR_L_MATCH(new MatchPatternEnum("t_or_l_match", 3, 3));
const SP<MatchPatternEnum> MatchPatternEnum::FOUR_IN_A_ROW(new MatchPatternEnum("four_in_a_row", 4, 0));
const SP<MatchPatternEnum> MatchPatternEnum::THREE_IN_A_ROW(new MatchPatternEnum("three_in_a_row", 3, 0));
const SP<MatchPatternEnum> MatchPatternEnum::NO_MATCH(new MatchPatternEnum("no_match", 0, 0));
// Must stay below the patterns it copies: statics in one file are initialized in order, and
// earlier these would still be null.
const SP<MatchPatternEnum> MatchPatternEnum::PATTERNS[4] = {FIVE_IN_A_ROW, T_OR_L_MATCH, FOUR_IN_A_ROW, THREE_IN_A_ROW};

bool MatchPatternEnum::Matches(const Match& match) const
{
    return MatchesSize(static_cast<int>(match.GetWidth()), static_cast<int>(match.GetHeight()));
}

bool MatchPatternEnum::MatchesSize(int width, int height) const
{
    // Without a second run, one long side is enough. NO_MATCH needs a run of 0 and therefore fits
    // every size.
    if (secondRunLength < 1)
        return width >= firstRunLength || height >= firstRunLength;
    // Both orientations are tried; 3 by 4 fits a 3 and 3 pattern, 5 by 1 does not.
    return (width >= firstRunLength && height >= secondRunLength) ||
           (height >= firstRunLength && width >= secondRunLength);
}
} // namespace GenericSwitcher
