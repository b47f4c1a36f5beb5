#pragma once
// The boss power-ups, until a difficulty is chosen.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialBossPreLevel2 : public Tutorial
{
public:
    TutorialBossPreLevel2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldAbandon(const CStringId& hook, const TutorialParameters& parameters) override;
    // It explains the difficulty dialog and stands on it.
    ELessonPanel StandsOn() const override { return ELessonPanel::BOSS_DIFFICULTY; }
    // The top bar leaves with the overlay.
    void Deactivate() override;
};
