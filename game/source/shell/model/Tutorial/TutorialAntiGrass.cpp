/*
 * Runs a lesson on level 131, from SWITCHER_STARTED until SWAPPED, on boards given a fixed seed.
 * Activation first passes that seed to the listening switcher communicators, then hands over to
 * the base class.
 */
#include "shell/model/Tutorial/TutorialAntiGrass.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialAntiGrass::TutorialAntiGrass(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlaySlimeSymbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialAntiGrass::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 131);
}

bool TutorialAntiGrass::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialAntiGrass::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialAntiGrass::Activate()
{
    // Seeding comes first, so the boards already have their seed when the base class activates the
    // lesson.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialAntiGrass::SetSeedForThisTutorial()
{
    // Without the model the seeding is skipped, but Activate still goes on to start the lesson. An
    // empty list of boards has the same effect.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
