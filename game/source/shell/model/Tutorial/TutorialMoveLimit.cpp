/*
 * A lesson for level 2 that starts on the NEW_TURN hook with "turn" 2 and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialMoveLimit.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialMoveLimit::TutorialMoveLimit(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayTargetsAndMoveLimitSymbol")
{
}

bool TutorialMoveLimit::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 2); }

bool TutorialMoveLimit::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // Both hook and value must match: a NEW_TURN with "turn" 1 or 3 does not start the lesson.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 2);
}

bool TutorialMoveLimit::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
