/*
 * Ties a lesson to level 101: it can start when SWITCHER_STARTED arrives and ends on SWAPPED. The
 * level check is kept apart from the hook checks, so the activate and deactivate answers depend on
 * the hook alone and ignore the parameters.
 */
#include "shell/model/Tutorial/TutorialAlligatorEgg.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialAlligatorEgg::TutorialAlligatorEgg(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayAlligatorEggsSymbol")
{
}

bool TutorialAlligatorEgg::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 101);
}

bool TutorialAlligatorEgg::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialAlligatorEgg::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
