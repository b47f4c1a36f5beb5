/*
 * A lesson for level 13 about booster 2, started on SWITCHER_STARTED if the player holds at least
 * one, and ended by selecting that booster.
 */
#include "shell/model/Tutorial/TutorialPlus1GiverBooster.h"

#include "core/strings/CStringId.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoostersModel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"

TutorialPlus1GiverBooster::TutorialPlus1GiverBooster(Robotlegs::ServiceLocator& locator, int tutorialId, int groupId)
    : Tutorial(locator, tutorialId, groupId, "TutorialOverlayBoosterPlusOneGiverSymbol")
    , boostersModel(locator.Resolve<BoostersModel>())
{
    // The frame, the amount check and the BOOSTER_SELECTED check all name id 2 and must stay in
    // step.
    FrameBooster(2);
}

bool TutorialPlus1GiverBooster::TutorialApplies(const TutorialParameters& parameters) const
{
    return IsOnLevel(parameters, 13);
}

bool TutorialPlus1GiverBooster::ShouldActivate(const CStringId& hook, const TutorialParameters& /*parameters*/)
{
    return HasPlusOneBoosterWithAtLeastOneAmount() && hook == TutorialHooks::SWITCHER_STARTED;
}

bool TutorialPlus1GiverBooster::ShouldDeactivate(const CStringId& hook, const TutorialParameters& parameters)
{
    // Selecting another booster does not end the lesson, and neither does OVERLAY_CLICKED.
    return IsHookWithValue(hook, parameters, TutorialHooks::BOOSTER_SELECTED, "boosterId", 2);
}

bool TutorialPlus1GiverBooster::HasPlusOneBoosterWithAtLeastOneAmount() const
{
    if (boostersModel == nullptr)
        return false;
    const SP<Booster> booster = boostersModel->GetBooster(2);
    // The null test comes first, so an unknown booster counts as none held.
    return !booster.IsNull() && booster->GetAmount() > 0;
}
