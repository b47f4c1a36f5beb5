/*
 * A lesson for any level above 3 that starts on HERO_MODE_STARTED and ends when the overlay's
 * button is clicked.
 */
#include "shell/model/Tutorial/TutorialHeroMode.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialHeroMode::TutorialHeroMode(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayHeroModeSymbol")
{
}

bool TutorialHeroMode::TutorialApplies(const TutorialParameters& parameters) const
{
    int levelId = 0;
    // Without a readable "levelId" the lesson does not apply. The bound is strict: level 3 is
    // refused, level 4 is accepted.
    return parameters.GetParameter("levelId", levelId) && levelId > 3;
}

bool TutorialHeroMode::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::HERO_MODE_STARTED;
}

bool TutorialHeroMode::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
