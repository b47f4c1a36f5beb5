/*
 * A lesson for level 17 that starts on STEAL_CREATED, frames the cell given with that hook, and
 * ends on the overlay's button.
 */
#include "shell/model/Tutorial/TutorialRabbit2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialRabbit2::TutorialRabbit2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : DelayedOverlayTutorial(locator, tutorialId, groupId, "TutorialOverlayRabbit2Symbol", 1.8f)
{
}

bool TutorialRabbit2::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 17); }

bool TutorialRabbit2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // Asking whether to activate also sets the frame, so hooks of other kinds have to leave before
    // that happens.
    if (hook != TutorialHooks::STEAL_CREATED)
        return false;
    // The frame goes to the cell the rabbit came to.
    FrameCellOf(parameters);
    return true;
}

bool TutorialRabbit2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
