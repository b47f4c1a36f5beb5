#pragma once
// Select the shovel booster, at the start of level 5 when the player owns one.

#include "shell/model/Tutorial/Tutorial.h"

class BoostersModel;

class TutorialShovelBooster1 : public Tutorial
{
public:
    TutorialShovelBooster1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    bool HasShovelBoosterWithAtLeastOneAmount() const;

    BoostersModel* boostersModel;
};
