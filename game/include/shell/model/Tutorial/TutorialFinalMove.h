/*
 * Gives the Tutorial base the tests for one lesson and keeps no turn counter of its own.
 */
#pragma once
// The last move of level 1, at its third turn.

#include "shell/model/Tutorial/Tutorial.h"

class TutorialFinalMove : public Tutorial
{
public:
    TutorialFinalMove(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId);

    // Const and without a hook: applicability is judged from the parameters, not the moment.
    bool TutorialApplies(const TutorialParameters& parameters) const override;
    bool ShouldActivate(const CStringId& hook, const TutorialParameters& parameters) override;
    bool ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters) override;
};
