/*
 * Puts the score multiplier back to its starting value, which comes from the score balancing if
 * one is registered and is 1 otherwise, so that a multiplier raised earlier does not carry over.
 */
#include "genericswitcher/controller/command/ResetScoreMultiplierCommand.h"

#include "genericswitcher/model/IScoreBalancing.h"
#include "genericswitcher/model/ScoreModel.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
ResetScoreMultiplierCommand::ResetScoreMultiplierCommand(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Command(locator)
    , score(locator.Resolve<ScoreModel>())
    , scoreBalancing(locator.Resolve<IScoreBalancing>())
{
}

void ResetScoreMultiplierCommand::Execute()
{
    // Without a balancing the score model started at 1 as well.
    score->SetCurrentScoreMultiplier(
        scoreBalancing != nullptr ? scoreBalancing->GetInitialScoreMultiplierScoreMultiplier() : 1.0f);
}
} // namespace GenericSwitcher
