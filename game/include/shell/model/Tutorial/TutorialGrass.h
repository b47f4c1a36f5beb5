/*
 * Adds one lesson to the Tutorial family by overriding when it applies, starts and ends; it
 * declares no state and no start or end steps.
 */
#pragma once
// Grass, at the start of level 41.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialGrass : public Tutorial
{
public:
    TutorialGrass(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
