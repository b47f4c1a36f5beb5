#pragma once
// Scores each match of a pass by its pattern, times the move's multiplier, which every match
// raises by the game's step up to its maximum.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/Command.h"

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class IScoreBalancing;
class Match;
class MatchPatternsModel;
class ScoreModel;

class AddScoreFromMatchesCommand : public Robotlegs::Command
{
public:
    AddScoreFromMatchesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event);

    void Execute() override;

    // floor(base × multiplier), kept within the unsigned range: a multiplier read from a saved
    // state may be negative or huge.
    static unsigned int ScaleScore(unsigned int base, float multiplier);

private:
    void IncreaseScoreMultiplier();

    MatchPatternsModel* matchPatterns;
    ScoreModel* score;
    IScoreBalancing* scoreBalancing;
    const CVector<SP<Match>>& matches;
};
} // namespace GenericSwitcher
