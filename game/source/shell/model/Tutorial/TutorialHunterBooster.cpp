/*
 * A lesson for level 23 about booster 3, started on SWITCHER_STARTED if the player holds at least
 * one. It ends when that booster is selected or the overlay is clicked.
 */
#include "shell/model/Tutorial/TutorialHunterBooster.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialHunterBooster::TutorialHunterBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterColourWipeSymbol")
    , boostersModel(locator.Resolve<BoostersModel>())
{
    // The same id 3 is used for the frame, the amount check and the BOOSTER_SELECTED check; change
    // them together.
    FrameBooster(3);
}

bool TutorialHunterBooster::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 23);
}

bool TutorialHunterBooster::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return HasHunterBoosterWithAtLeastOneAmount() && hook == TutorialHooks::SWITCHER_STARTED;
}

// Another booster chosen leaves the lesson about this one standing.
bool TutorialHunterBooster::ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters)
{
    return hook == TutorialHooks::OVERLAY_CLICKED ||
           IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_SELECTED, "boosterId", 3);
}

bool TutorialHunterBooster::HasHunterBoosterWithAtLeastOneAmount() const
{
    // A missing model, an unknown booster and an amount of 0 give the same answer, and the lesson
    // does not start.
    if (boostersModel == nullptr)
        return false;
    const SP<Booster> booster = boostersModel->GetBooster(3);
    return !booster.IsNull() && booster->GetAmount() > 0;
}
