#pragma once
// How a used-up booster refills, the first time one is empty at a turn.

#include "shell/model/Tutorial/Tutorial.h"

class BoostersModel;

class TutorialFirstBoosterRechargeExplanation : public Tutorial
{
public:
    TutorialFirstBoosterRechargeExplanation(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    // Some refilling booster is used up and not yet back.
    bool HasBoosterWithZeroAmount() const;

    BoostersModel* boostersModel;
};
