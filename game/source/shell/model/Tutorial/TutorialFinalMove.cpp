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
    // A level below the first hero level plays on to its last move once its targets are met, so
    // only then does the next match end it.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "movesLeft", 1) &&
           IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "targetsReached", 1);
}

bool TutorialFinalMove::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
