#pragma once
// Pick the tile for the shovel, once the booster is selected.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialShovelBooster2 : public Tutorial
{
public:
    TutorialShovelBooster2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // It stands on the chosen shovel's confirm panel.
    ELessonPanel StandsOn() const override { return ELessonPanel::BOOSTER_CONFIRM; }
};
