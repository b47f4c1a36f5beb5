#pragma once
// The plus-one booster, at the start of level 13 when the player owns one.

#include "shell/model/Tutorial/Tutorial.h"

class BoostersModel;

class TutorialPlus1GiverBooster : public Tutorial
{
public:
    TutorialPlus1GiverBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    bool HasPlusOneBoosterWithAtLeastOneAmount() const;

    BoostersModel* boostersModel;
};
