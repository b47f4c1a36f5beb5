#pragma once
// The plus-one crops once more, after the first step's OK at the start of level 6.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialPlusOneExplanation2 : public Tutorial
{
public:
    TutorialPlusOneExplanation2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
