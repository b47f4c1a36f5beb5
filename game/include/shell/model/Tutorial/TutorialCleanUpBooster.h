/*
 * A stateless addition to Tutorial: it overrides the three decisions and holds no booster model,
 * unlike the lessons that check what the player owns.
 */
#pragma once
// The clean-up booster, at the start of level 72.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialCleanUpBooster : public Tutorial
{
public:
    TutorialCleanUpBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
