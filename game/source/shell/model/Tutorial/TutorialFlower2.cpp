/*
 * A lesson for level 7 that starts on the NEW_TURN hook with "turn" 2 and ends on SWAPPED.
 * Activating it seeds the listening boards before the base class takes over.
 */
#include "shell/model/Tutorial/TutorialFlower2.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFlower2::TutorialFlower2(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayFlower2Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialFlower2::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 7); }

bool TutorialFlower2::ShouldActivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return IsHookWithValue(hook, parameters, TutorialHooks::NEW_TURN, "turn", 2);
}

bool TutorialFlower2::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialFlower2::Activate()
{
    // The seed goes in before the base activation, so whatever that sets off finds the boards
    // already seeded.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialFlower2::SetSeedForThisTutorial()
{
    // Without the model the seeding is skipped, but Activate still goes on to the base class.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    // Each listening board gets the same seed; with none listening nothing is seeded.
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
