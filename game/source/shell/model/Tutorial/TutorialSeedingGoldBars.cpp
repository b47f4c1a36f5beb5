#include "shell/model/Tutorial/TutorialSeedingGoldBars.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialSeedingGoldBars::TutorialSeedingGoldBars(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayHardCurrencySymbol")
{
}

bool TutorialSeedingGoldBars::TutorialApplies(const TutorialParameters& /*parameters*/) const
{
    return !IsLevelLocked(3) && IsLevelLocked(4);
}

bool TutorialSeedingGoldBars::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsHookWithValue(hook, parameters, TutorialHooks::MAP_LEVEL_PROGRESSION, "fromLevelId", 2);
}

bool TutorialSeedingGoldBars::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
