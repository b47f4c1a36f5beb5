#pragma once
// Gold bars buy lives, on the map when the player has none left and at least 12 bars.

#include "shell/model/Tutorial/Tutorial.h"

class IDerarService;

class TutorialContextualUseGoldBarToBuyLives : public Tutorial
{
public:
    TutorialContextualUseGoldBarToBuyLives(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    IDerarService* derarService;
};
