/*
 * First of two linked lessons: it applies to level 6, starts on SWITCHER_STARTED and ends on the
 * overlay's button. Activating it seeds the listening boards before the base class takes over.
 */
#include "shell/model/Tutorial/TutorialPlusOneExplanation1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

// TutorialPlusOneExplanation2 names this overlay symbol in its IsAfter check, so a new name here
// needs the same change there.
TutorialPlusOneExplanation1::TutorialPlusOneExplanation1(Robotlegs::ServiceLocator& locator, int tutorialId,
                                                         int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayPlusOneMechanic1Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialPlusOneExplanation1::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 6);
}

bool TutorialPlusOneExplanation1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialPlusOneExplanation1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // Its OK brings the second step while the pieces still stand where both frame them.
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}

void TutorialPlusOneExplanation1::Activate()
{
    // Seeding precedes the base activation, so whatever that sets off finds the boards already
    // seeded.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialPlusOneExplanation1::SetSeedForThisTutorial()
{
    // A missing model skips the seeding only, not the activation.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
