/*
 * Specialises Tutorial through three overridden decisions, with no fields added here.
 */
#pragma once
// Flowers, at the third turn of level 7.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialFlower3 : public Tutorial
{
public:
    TutorialFlower3(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    // Every tutorial hears every hook, so this is also asked about moments that do not concern the
    // lesson.
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
