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

// It greets level 3 as the portrait arrives there from level 2. A player who did not see it
// through (the map left during the progression or while it stood) meets it at the next start of
// the map while level 3 is the last open; a start that will announce the progression from level 2
// leaves it to that announcement.
bool TutorialSeedingGoldBars::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    if (hook == TutorialHooks::MAP_STARTED)
        return !IsHookWithValue(hook, parameters, TutorialHooks::MAP_STARTED, "fromLevelId", 2);
    return IsHookWithValue(hook, parameters, TutorialHooks::MAP_LEVEL_PROGRESSION, "fromLevelId", 2);
}

bool TutorialSeedingGoldBars::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return IsOwnButtonClick(hook);
}
