#pragma once
// The rabbit, shortly after the first one appears on level 16.

#include "shell/model/Tutorial/DelayedOverlayTutorial.h"

class TutorialRabbit1 : public DelayedOverlayTutorial
{
public:
    TutorialRabbit1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
