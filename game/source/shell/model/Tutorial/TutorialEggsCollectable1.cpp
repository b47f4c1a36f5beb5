/*
 * Gives the first of two linked lessons on level 9, starting on SWITCHER_STARTED with a fixed seed
 * on the boards. An overlay button ends it, not a swap, and TutorialEggsCollectable2 then follows
 * by naming this lesson's overlay string. That string must therefore stay the same in both
 * classes.
 */
#include "shell/model/Tutorial/TutorialEggsCollectable1.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/ISwitcherCommunicator.h"
#include "shell/model/CommunicatorsModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialEggsCollectable1::TutorialEggsCollectable1(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayEggs1Symbol")
    , communicatorsModel(locator.Resolve<CommunicatorsModel>())
{
}

bool TutorialEggsCollectable1::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 9);
}

bool TutorialEggsCollectable1::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialEggsCollectable1::ShouldDeactivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    // Its OK brings the second step while the pieces still stand where both frame them.
    return hook == TutorialHooks::OVERLAY_BUTTON_CLICKED;
}

void TutorialEggsCollectable1::Activate()
{
    // Boards get their seed before the base class activates the lesson, since both steps frame
    // pieces at set places on the board.
    SetSeedForThisTutorial();
    Tutorial::Activate();
}

void TutorialEggsCollectable1::SetSeedForThisTutorial()
{
    // With no model, or no listening boards, nothing is seeded and the lesson still starts.
    if (communicatorsModel == nullptr)
        return;
    const CVector<ISwitcherCommunicator*> boards =
        communicatorsModel->GetListeningCommunicatorsImplementingInterface<ISwitcherCommunicator>();
    for (int i = 0; i < boards.GetSize(); ++i)
        boards[i]->SetSeed(123456);
}
