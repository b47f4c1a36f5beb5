/*
 * Explains a booster on level 72, starting on SWITCHER_STARTED. It ends either through an overlay
 * button or when the framed booster itself is selected.
 */
#include "shell/model/Tutorial/TutorialCleanUpBooster.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialCleanUpBooster::TutorialCleanUpBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayCleanUpBoosterSymbol")
{
    FrameBooster(7);
}

bool TutorialCleanUpBooster::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 72);
}

bool TutorialCleanUpBooster::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialCleanUpBooster::ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // The id must stay equal to the one given to FrameBooster in the constructor. A
    // BOOSTER_SELECTED hook whose boosterId is 3, say, does not match and leaves the lesson
    // running.
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED ||
           IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_SELECTED, "boosterId", 7);
}
