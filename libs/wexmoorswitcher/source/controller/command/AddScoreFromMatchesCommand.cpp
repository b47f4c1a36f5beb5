/*
 * Turns each match of the event into points: the score of its pattern times the current
 * multiplier, rounded down. The multiplier rises after each match, so later matches in the list
 * earn more. With a multiplier of 1 and a step of 0.5, two matches worth 100 give 100 and then
 * 150.
 */
#include "genericswitcher/controller/command/AddScoreFromMatchesCommand.h"

#include "genericswitcher/event/MatchScoreAddedEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/model/MatchPatternsModel.h"
#include "genericswitcher/model/ScoreModel.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

#include <cmath>

namespace GenericSwitcher
{
AddScoreFromMatchesCommand::AddScoreFromMatchesCommand(Robotlegs::ServiceLocator& locator, const Flash::Event& event)
    : Robotlegs::Command(locator)
    , matchPatterns(locator.Resolve<MatchPatternsModel>())
    , score(locator.Resolve<ScoreModel>())
    , scoreBalancing(locator.Resolve<IScoreBalancing>())
    , matches(static_cast<const MatchedEvent&>(event).GetMatches())
{
}

void AddScoreFromMatchesCommand::Execute()
{
    for (const SP<Match>& match : matches)
    {
        if (match.IsNull())
            continue;
        const unsigned int added =
            ScaleScore(matchPatterns->GetScoreForMatch(*match), score->GetCurrentScoreMultiplier());
        score->AddScore(added);
        // Raised before the dispatch, so a listener that reads the multiplier sees the next
        // match's value, while the event carries the points just added.
        IncreaseScoreMultiplier();
        dispatcher->DispatchEvent(MatchScoreAddedEvent(MatchScoreAddedEvent::MATCH_SCORE_ADDED, *match, added));
    }
}

unsigned int AddScoreFromMatchesCommand::ScaleScore(unsigned int base, float multiplier)
{
    const float scaled = floorf(static_cast<float>(base) * multiplier);
    // Also false for NaN.
    if (!(scaled > 0.0f))
        return 0;
    // This is 2 to the power of 32, one more than a 32-bit unsigned int holds; converting it or
    // anything larger would be undefined, so the score is capped.
    if (scaled >= 4294967296.0f)
        return 0xffffffffu;
    return static_cast<unsigned int>(scaled);
}

void AddScoreFromMatchesCommand::IncreaseScoreMultiplier()
{
    // Without balancing values the multiplier stays as it is.
    if (scoreBalancing == nullptr)
        return;
    const float raised = score->GetCurrentScoreMultiplier() + scoreBalancing->GetScoreMultiplierIncreaseStep();
    const float maximum = scoreBalancing->GetScoreMultiplierMaximum();
    score->SetCurrentScoreMultiplier(raised < maximum ? raised : maximum);
}
} // namespace GenericSwitcher
