/*
 * A separate lesson deriving straight from Tutorial, not from the other grumpy crop lesson, so a
 * change to that one's decisions does not carry over here.
 */
#pragma once
// Grumpy crops on grass, at the start of level 74.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialGrumpyTuberkinsOnGrass : public Tutorial
{
public:
    TutorialGrumpyTuberkinsOnGrass(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
