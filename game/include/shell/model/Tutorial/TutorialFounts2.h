/*
 * Specialises Tutorial by its decisions alone, leaving the overlay scene and the start and end
 * steps as inherited.
 */
#pragma once
// Fountains, at the second turn of level 12.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialFounts2 : public Tutorial
{
public:
    // The model's lookup by id returns the first match, so tutorialId should be unique.
    TutorialFounts2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
