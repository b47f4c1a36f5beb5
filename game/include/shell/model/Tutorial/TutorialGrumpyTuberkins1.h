/*
 * Overrides the three decisions of Tutorial for a single lesson and stores nothing itself.
 */
#pragma once
// Grumpy crops, at the start of level 15.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialGrumpyTuberkins1 : public Tutorial
{
public:
    // Lessons sharing a groupId are returned together by the model, in the order they were added.
    TutorialGrumpyTuberkins1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
