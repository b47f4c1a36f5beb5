#pragma once
// Hero mode, the first time it starts on level 4 or later.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialHeroMode : public Tutorial
{
public:
    TutorialHeroMode(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
