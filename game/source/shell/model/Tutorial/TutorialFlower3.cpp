/*
 * A lesson for level 7 that starts on the NEW_TURN hook with "turn" 3 and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialFlower3.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFlower3::TutorialFlower3(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayFlower3Symbol")
{
}

bool TutorialFlower3::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 7); }

bool TutorialFlower3::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // The value tells this lesson from TutorialFlower2, which waits on the same level for the same
    // hook with "turn" 2.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 3);
}

bool TutorialFlower3::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
