/*
 * Adds three condition overrides to Tutorial and no fields, so an instance holds no state beyond
 * its base's.
 */
#pragma once
// Seeds with slime, at the start of level 162.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialSeedWithSlime : public Tutorial
{
public:
    TutorialSeedWithSlime(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    // Not const, unlike TutorialApplies, so asking may change the tutorial.
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
