/*
 * Runs a lesson on level 14 from SWITCHER_STARTED until SWAPPED, with the same seed set on every
 * listening switcher communicator. The communicators model is resolved once at construction, while
 * the boards are looked up anew at each activation.
 */
#include "shell/model/Tutorial/TutorialCollectionMechanic.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialCollectionMechanic::TutorialCollectionMechanic(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayCollectionSymbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialCollectionMechanic::TutorialApplies(const TutorialParameters& parameters) const
{
    // The map's first collection level.
    return IsOnLevel(parameters, 14);
}

bool TutorialCollectionMechanic::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialCollectionMechanic::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialCollectionMechanic::Activate()
{
    // The seed has to reach the boards before the base class activates the lesson, so keep this
    // order.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialCollectionMechanic::SetSeedForThisTutorial()
{
    // A missing model only means that no seed is set; the lesson is still activated by the caller.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
