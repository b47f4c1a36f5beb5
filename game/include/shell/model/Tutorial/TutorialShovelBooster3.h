#pragma once
// Confirm the shovel, once its tile is picked.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialShovelBooster3 : public Tutorial
{
public:
    TutorialShovelBooster3(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // It stands on the chosen shovel's confirm panel.
    ELessonPanel StandsOn() const override { return ELessonPanel::BOOSTER_CONFIRM; }
};
