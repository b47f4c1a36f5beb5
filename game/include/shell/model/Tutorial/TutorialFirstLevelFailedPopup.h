#pragma once
// What to do after a failed level, the first time any level is failed.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialFirstLevelFailedPopup : public Tutorial
{
public:
    TutorialFirstLevelFailedPopup(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // It explains the failed level's dialog and stands on it.
    ELessonPanel StandsOn() const override { return ELessonPanel::LEVEL_END_DIALOG; }
    // The top bar comes in with the overlay.
    void Activate() override;
    // The top bar leaves with the overlay.
    void Deactivate() override;
};
