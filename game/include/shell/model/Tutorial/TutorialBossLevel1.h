#pragma once
// What the boss needs, at the start of the boss level 4.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialBossLevel1 : public Tutorial
{
public:
    TutorialBossLevel1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
