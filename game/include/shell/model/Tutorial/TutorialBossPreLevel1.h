#pragma once
// Coins, on the boss screen of level 4 once its intro has played.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialBossPreLevel1 : public Tutorial
{
public:
    TutorialBossPreLevel1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldAbandon(const CStringId& hook, const TutorialParameters& parameters) override;
    // It explains the difficulty dialog and stands on it.
    ELessonPanel StandsOn() const override { return ELessonPanel::BOSS_DIFFICULTY; }
    // The top bar comes in with the overlay.
    void Activate() override;
};
