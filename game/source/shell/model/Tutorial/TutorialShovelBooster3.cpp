/*
 * Last shovel lesson: it follows the overlay of TutorialShovelBooster2 while level 6 is locked and
 * ends once the booster is used.
 */
#include "shell/model/Tutorial/TutorialShovelBooster3.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialShovelBooster3::TutorialShovelBooster3(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterShovelSymbolConfirmation")
{
}

bool TutorialShovelBooster3::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return IsLevelLocked(6);
}

bool TutorialShovelBooster3::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // This must equal the symbol TutorialShovelBooster2 passes to its base class, or the chain
    // stops before this step.
    return IsAfter(hook, parameters, "TutorialOverlayBoosterShovelSymbolTuberkinSelection");
}

bool TutorialShovelBooster3::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::BOOSTER_USED;
}
