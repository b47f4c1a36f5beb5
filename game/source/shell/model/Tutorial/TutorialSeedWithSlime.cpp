/*
 * A lesson for level 162 that starts on SWITCHER_STARTED and ends on SWAPPED.
 */
#include "shell/model/Tutorial/TutorialSeedWithSlime.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialSeedWithSlime::TutorialSeedWithSlime(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlaySeedWithSlimeSymbol")
{
}

bool TutorialSeedWithSlime::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 162);
}

bool TutorialSeedWithSlime::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // Only the hook is compared; the parameters, and with them the level, are left to
    // TutorialApplies.
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialSeedWithSlime::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
