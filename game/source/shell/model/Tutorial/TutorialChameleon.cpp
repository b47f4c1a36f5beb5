#include "shell/model/Tutorial/TutorialChameleon.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialChameleon::TutorialChameleon(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayChameleonLevelSymbol")
{
}

bool TutorialChameleon::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 10);
}

bool TutorialChameleon::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialChameleon::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED || hook == TutorialHooks::SHOW_BUY_BOOSTER;
}
