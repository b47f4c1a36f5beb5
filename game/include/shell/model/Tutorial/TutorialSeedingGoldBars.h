#pragma once
// The gold bars, on the map when the player moves on from level 2.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialSeedingGoldBars : public Tutorial
{
public:
    TutorialSeedingGoldBars(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
