/*
 * A lesson for level 1 that starts on SWITCHER_STARTED and ends on SWAPPED. Activating it seeds
 * the listening boards before the base class takes over.
 */
#include "shell/model/Tutorial/TutorialHowToMatch.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialHowToMatch::TutorialHowToMatch(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayMatching1Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialHowToMatch::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 1);
}

bool TutorialHowToMatch::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialHowToMatch::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWAPPED;
}

void TutorialHowToMatch::Activate()
{
    // The boards are seeded ahead of the base activation, so whatever that sets off finds the seed
    // in place.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialHowToMatch::SetSeedForThisTutorial()
{
    // With no model there is no way to reach the boards; the lesson then activates without seeding
    // them.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    // One seed serves all listening boards; with none listening the loop is passed over.
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
