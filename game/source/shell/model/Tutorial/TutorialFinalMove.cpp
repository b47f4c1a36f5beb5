#include "shell/model/Tutorial/TutorialFinalMove.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFinalMove::TutorialFinalMove(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayMatching3Symbol")
{
}

bool TutorialFinalMove::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 1); }

bool TutorialFinalMove::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // Level 1 has three moves, and every swap its board leaves open makes a line of carrots: the third
    // one ends the level won, with all its stars.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 3);
}

bool TutorialFinalMove::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
