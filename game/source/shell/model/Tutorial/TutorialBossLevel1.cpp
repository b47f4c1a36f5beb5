/*
 * Sets the conditions for a lesson on level 4 that starts on SWITCHER_STARTED and is ended by an
 * overlay button click, so a swap does not end it here. The overlay name given to the base
 * constructor is also the one TutorialBossLevel2 names as its predecessor, so the two strings must
 * change together.
 */
#include "shell/model/Tutorial/TutorialBossLevel1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialBossLevel1::TutorialBossLevel1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBossRequiredResourcesSymbol")
{
}

bool TutorialBossLevel1::TutorialApplies(const TutorialParameters& parameters) const
{
    // The map's first boss level.
    return IsOnLevel(parameters, 4);
}

bool TutorialBossLevel1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialBossLevel1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
