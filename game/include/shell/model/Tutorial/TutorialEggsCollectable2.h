#pragma once
// Where the chicks go, after the first step's OK at the start of level 9.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialEggsCollectable2 : public Tutorial
{
public:
    TutorialEggsCollectable2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
