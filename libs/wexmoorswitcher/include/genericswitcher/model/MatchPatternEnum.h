#pragma once
// The shapes a match can have, from the most valuable down. Each pattern carries the score and
// the effects the game gives it; the values are shared, process-wide constants.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "wexmoorcommon/utils/EnumBase.h"

#include <functional>

namespace Robotlegs
{
class ServiceLocator;
}

namespace GenericSwitcher
{
class IMatchEffect;
class Match;

class MatchPatternEnum : public WexmoorCommon::EnumBase<MatchPatternEnum>
{
public:
    typedef std::function<SP<IMatchEffect>(Robotlegs::ServiceLocator&)> EffectFactory;

    static const SP<MatchPatternEnum> FIVE_IN_A_ROW;
    static const SP<MatchPatternEnum> T_OR_L_MATCH;
    static const SP<MatchPatternEnum> FOUR_IN_A_ROW;
    static const SP<MatchPatternEnum> THREE_IN_A_ROW;
    // Matches everything, so a search through the patterns always ends.
    static const SP<MatchPatternEnum> NO_MATCH;
    // The four patterns that are real shapes, most valuable first.
    static const SP<MatchPatternEnum> PATTERNS[4];

    ~MatchPatternEnum() {}

    int GetFirstRunLength() const { return firstRunLength; }
    // 0 for a single run.
    int GetSecondRunLength() const { return secondRunLength; }
    // One run: wide or high enough. Two runs: one side as long as the first run and the other
    // as long as the second, in either direction.
    bool Matches(const Match& match) const;
    bool MatchesSize(int width, int height) const;

    const CVector<EffectFactory>& GetEffectClasses() const { return effectFactories; }
    void SetEffectClasses(const CVector<EffectFactory>& factories) { effectFactories = factories; }
    unsigned int GetScore() const { return score; }
    void SetScore(unsigned int value) { score = value; }

private:
    MatchPatternEnum(const char* name, int firstRunLength, int secondRunLength)
        : WexmoorCommon::EnumBase<MatchPatternEnum>(name)
        , firstRunLength(firstRunLength)
        , secondRunLength(secondRunLength)
        , score(0)
    {
    }

    int firstRunLength;
    int secondRunLength;
    CVector<EffectFactory> effectFactories;
    unsigned int score;
};
} // namespace GenericSwitcher
