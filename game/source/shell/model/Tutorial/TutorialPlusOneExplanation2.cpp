#include "shell/model/Tutorial/TutorialPlusOneExplanation2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialPlusOneExplanation2::TutorialPlusOneExplanation2(Robotlegs::ServiceLocator& locator, int tutorialId,
                                                         int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayPlusOneMechanic2Symbol")
{
}

bool TutorialPlusOneExplanation2::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 6);
}

bool TutorialPlusOneExplanation2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 2);
}

bool TutorialPlusOneExplanation2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
