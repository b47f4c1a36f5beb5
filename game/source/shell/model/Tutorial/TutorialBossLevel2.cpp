/*
 * Follows on from the lesson in TutorialBossLevel1, applying while level 5 is locked and ending on
 * SWAPPED.
 */
#include "shell/model/Tutorial/TutorialBossLevel2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialBossLevel2::TutorialBossLevel2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBossMatchRequiredResourcesSymbol")
{
}

bool TutorialBossLevel2::TutorialApplies(const TutorialParameters& /*parameters*/) const { return IsLevelLocked(5); }

bool TutorialBossLevel2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // The name must match the overlay string in TutorialBossLevel1's constructor exactly; if only
    // one is changed, this step no longer refers to that lesson.
    return IsAfter(hook, parameters, "TutorialOverlayBossRequiredResourcesSymbol");
}

bool TutorialBossLevel2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
