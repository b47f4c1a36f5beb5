/*
 * Supplies a lesson's three decisions and adds no fields; what happens on starting and ending is
 * inherited, since neither Activate nor Deactivate is overridden.
 */
#pragma once
// Alligator eggs, at the start of level 101.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialAlligatorEgg : public Tutorial
{
public:
    TutorialAlligatorEgg(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
