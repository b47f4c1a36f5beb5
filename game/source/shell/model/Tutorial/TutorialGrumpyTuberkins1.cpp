/*
 * A lesson for level 15 that starts on SWITCHER_STARTED and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialGrumpyTuberkins1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialGrumpyTuberkins1::TutorialGrumpyTuberkins1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayGrumpyTuberkinsSymbol")
{
}

bool TutorialGrumpyTuberkins1::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 15);
}

bool TutorialGrumpyTuberkins1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // No parameter is looked at here, so the restriction to level 15 rests on TutorialApplies
    // alone.
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialGrumpyTuberkins1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
