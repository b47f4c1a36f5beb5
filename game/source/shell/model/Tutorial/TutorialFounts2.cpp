/*
 * A lesson for level 12 that starts on the NEW_TURN hook with "turn" 2 and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialFounts2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFounts2::TutorialFounts2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayFounts2Symbol")
{
}

bool TutorialFounts2::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 12); }

bool TutorialFounts2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // TutorialFounts1 takes the start of the same level, so this one has to check the turn as well
    // as the hook.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 2);
}

bool TutorialFounts2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
