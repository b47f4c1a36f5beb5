#pragma once
// The chameleon, the first time booster 8 is used before level 33 opens.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialChameleon : public Tutorial
{
public:
    TutorialChameleon(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
