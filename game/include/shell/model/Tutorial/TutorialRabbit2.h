#pragma once
// The rabbit once more, shortly after the first one appears on level 17, the next rabbit level.

#include "shell/model/Tutorial/DelayedOverlayTutorial.h"

class TutorialRabbit2 : public DelayedOverlayTutorial
{
public:
    TutorialRabbit2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
