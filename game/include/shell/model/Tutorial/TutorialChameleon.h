#pragma once
// The chameleon, at the start of level 10.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialChameleon : public Tutorial
{
public:
    TutorialChameleon(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
