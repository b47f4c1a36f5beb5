#pragma once
// The colour-wipe booster, at the start of level 23 when the player owns one.

#include "shell/model/Tutorial/Tutorial.h"

class BoostersModel;

class TutorialHunterBooster : public Tutorial
{
public:
    TutorialHunterBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    bool HasHunterBoosterWithAtLeastOneAmount() const;

    BoostersModel* boostersModel;
};
