/*
 * A lesson for level 16 that starts on STEAL_CREATED, frames the cell given with that hook, and
 * ends on the overlay's button.
 */
#include "shell/model/Tutorial/TutorialRabbit1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialRabbit1::TutorialRabbit1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : DelayedOverlayTutorial(locator, tutorialId, groupId, "TutorialOverlayRabbit1Symbol", 1.8f)
{
}

bool TutorialRabbit1::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 16); }

bool TutorialRabbit1::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // This check must stay ahead of FrameCellOf: the call changes the lesson, and other hooks
    // should not move its frame.
    if (hook != TutorialHooks::STEAL_CREATED)
        return false;
    // The frame goes to the cell the rabbit came to.
    FrameCellOf(parameters);
    return true;
}

bool TutorialRabbit1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
