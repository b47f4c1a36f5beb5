#pragma once
// The tractor booster, at the start of level 8 when the player owns one.

#include "shell/model/Tutorial/Tutorial.h"

class BoostersModel;

class TutorialTractorBooster : public Tutorial
{
public:
    TutorialTractorBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;

private:
    bool HasTractorBoosterWithAtLeastOneAmount() const;

    BoostersModel* boostersModel;
};
