/*
 * A lesson for level 12 that starts on SWITCHER_STARTED and ends on SWAPPED. Activating it seeds
 * the listening boards before the base class takes over.
 */
#include "shell/model/Tutorial/TutorialFounts1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialFounts1::TutorialFounts1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayFounts1Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialFounts1::TutorialApplies(const TutorialParameters& parameters) const { return IsOnLevel(parameters, 12); }

bool TutorialFounts1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialFounts1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialFounts1::Activate()
{
    // Seeding stays ahead of the base activation, so whatever that sets off finds the boards
    // already seeded.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialFounts1::SetSeedForThisTutorial()
{
    // A missing model costs only the seed: the caller still activates the lesson.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    // The boards all share one seed; an empty list leaves nothing to do.
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
