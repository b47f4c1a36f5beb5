/*
 * A lesson for level 74 that starts on SWITCHER_STARTED and ends on SWAPPED, with an overlay of
 * its own rather than the one TutorialGrumpyTuberkins1 shows.
 */
#include "shell/model/Tutorial/TutorialGrumpyTuberkinsOnGrass.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialGrumpyTuberkinsOnGrass::TutorialGrumpyTuberkinsOnGrass(Robotlegs::ServiceLocator& locator, int tutorialId,
                                                               int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayGrumpyTuberkinsWithGrassSymbol")
{
}

bool TutorialGrumpyTuberkinsOnGrass::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 74);
}

bool TutorialGrumpyTuberkinsOnGrass::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // The level is not checked again here: TutorialApplies alone ties the lesson to level 74.
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialGrumpyTuberkinsOnGrass::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}
