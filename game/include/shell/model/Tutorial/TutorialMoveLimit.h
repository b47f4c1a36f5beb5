#pragma once
// Targets and the move limit, at the second turn of level 2.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialMoveLimit : public Tutorial
{
public:
    TutorialMoveLimit(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
