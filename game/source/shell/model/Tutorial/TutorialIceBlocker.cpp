/*
 * A lesson for level 11 that starts on SWITCHER_STARTED and ends when the overlay's button is
 * clicked.
 */
#include "shell/model/Tutorial/TutorialIceBlocker.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialIceBlocker::TutorialIceBlocker(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayIceSymbol")
{
}

bool TutorialIceBlocker::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 11);
}

bool TutorialIceBlocker::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialIceBlocker::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // A swap does not end this lesson, unlike many of the other board lessons: it stands until the
    // button hook comes.
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}
