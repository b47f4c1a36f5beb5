#pragma once
// Eggs, at the start of level 9.

#include "shell/model/Tutorial/Tutorial.h"

class CommunicatorsModel;

class TutorialEggsCollectable1 : public Tutorial
{
public:
    TutorialEggsCollectable1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // Seeds the running board first, so that the cells the overlay points at hold what it shows.
    void Activate() override;

private:
    void SetSeedForThisTutorial();

    CommunicatorsModel* communicatorsModel;
};
