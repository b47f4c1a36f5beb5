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

bool TutorialPlusOneExplanation2::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return IsLevelLocked(7);
}

// At the level's start, before the first swap: after a turn the crops it frames may be gone.
bool TutorialPlusOneExplanation2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsAfter(hook, parameters, "TutorialOverlayPlusOneMechanic1Symbol");
}

bool TutorialPlusOneExplanation2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
