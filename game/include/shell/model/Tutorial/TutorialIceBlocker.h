/*
 * Overrides Tutorial's three decisions and, unlike the lessons that seed the board in Activate,
 * declares no board preparation of its own before the overlay shows.
 */
#pragma once
// Ice, at the start of level 11.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialIceBlocker : public Tutorial
{
public:
    TutorialIceBlocker(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
