/*
 * Plugs one boss lesson into the Tutorial base by overriding its applicability, start and end
 * tests.
 */
#pragma once
// Match what the boss needs, until the next swap.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialBossLevel2 : public Tutorial
{
public:
    TutorialBossLevel2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    // Takes the hook as well as its parameters, so the end can depend on which moment was raised.
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
