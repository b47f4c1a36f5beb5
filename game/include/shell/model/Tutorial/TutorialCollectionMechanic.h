#pragma once
// The collection level's rewards, at the start of level 14.

#include "shell/model/Tutorial/Tutorial.h"

class CommunicatorsModel;

class TutorialCollectionMechanic : public Tutorial
{
public:
    TutorialCollectionMechanic(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // Seeds the running board first, so that the cells the overlay points at hold what it shows.
    void Activate() override;

private:
    void SetSeedForThisTutorial();

    CommunicatorsModel* communicatorsModel;
};
