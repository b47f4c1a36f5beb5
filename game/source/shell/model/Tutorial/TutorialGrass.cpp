/*
 * A lesson for level 41 that starts on SWITCHER_STARTED and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialGrass.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialGrass::TutorialGrass(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayGrassSymbol")
{
}

bool TutorialGrass::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 41); }

bool TutorialGrass::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // The hook alone decides here; the level is checked separately in TutorialApplies, so both
    // must hold for the lesson to fit.
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialGrass::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
