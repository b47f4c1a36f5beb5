/*
 * A lesson for level 1 that starts on the NEW_TURN hook with "turn" 2 and ends on SWAPPED.
 * Activating it seeds the listening boards before the base class takes over.
 */
#include "shell/model/Tutorial/TutorialTargetElements.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialTargetElements::TutorialTargetElements(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayMatching2Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialTargetElements::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 1);
}

bool TutorialTargetElements::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // TutorialHowToMatch takes the start of the same level; the turn value keeps this lesson for
    // later.
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 2);
}

bool TutorialTargetElements::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialTargetElements::Activate()
{
    // The boards are seeded again at this point, ahead of the base activation.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialTargetElements::SetSeedForThisTutorial()
{
    // Without the model the boards keep the seed they have, and the lesson still activates.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
